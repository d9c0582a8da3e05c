#pragma once
// Shared by the physics module's own .cpp files only. Bullet's types are only named here,
// never included, so that nothing outside those .cpp files depends on Bullet's headers.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider.h"

class btVector3;
class btQuaternion;
class btTransform;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btTypedConstraint;
class btDiscreteDynamicsWorld;
struct btJointFeedback;

namespace ws {

class Engine;
class RigidBody;
class Joint;
class PhysicsWorld;
struct BodyRecord;
struct ColliderRecord;

// The user pointer of every collision object of ours.
struct ObjectTag {
  BodyRecord* body = nullptr;          // a body's compound
  ColliderRecord* collider = nullptr;  // a collider with an object of its own
  // Whether no component listens to any collider of this object, as of listenEpoch.
  bool quiet = false;
  uint64_t listenEpoch = 0;
};

struct ColliderRecord {
  Collider* collider = nullptr;
  BodyRecord* owner = nullptr;          // the body whose shape it is part of, if any
  BodyRecord* rider = nullptr;          // a trigger carried along by this body
  btCollisionObject* object = nullptr;  // its own object when not part of a body
  btCollisionShape* shape = nullptr;    // the built shape (a compound child or its own)
  btCollisionShape* inner = nullptr;    // scaled/offset wrappers keep the real shape here
  ShapeDesc desc;
  Vec3 scale{1, 1, 1};
  Vec3 localPosition{0, 0, 0};  // relative to the owner body's object, or world
  Quat localRotation{1, 0, 0, 0};
  uint64_t poseVersion = 0;
  int layer = 0;
  int childIndex = -1;
  // A setting of the collider changed since its shape was last looked at.
  bool settingsDirty = true;
  bool fromSettings = false;  // its shape is made of its settings alone
  bool trigger = false;
  bool standalone = false;  // a character controller: always an object of its own
  bool heard = false;       // whether a component listens to its contacts, as of heardEpoch
  uint64_t heardEpoch = 0;
  ObjectTag tag;
};

struct BodyRecord {
  RigidBody* body = nullptr;
  btRigidBody* rigid = nullptr;
  btCompoundShape* compound = nullptr;
  btCollisionShape* empty = nullptr;
  std::vector<ColliderRecord*> children;  // by compound child index
  Vec3 com{0, 0, 0};                      // centre of mass, local to the object (scaled)
  uint64_t writtenVersion = 0;            // pose version after our last write or read
  Vec3 preVelocity{0, 0, 0};
  bool settingsDirty = true;  // a setting of the body changed since the last step
  bool massDirty = true;      // mass or inertia to be worked out again
  bool shapeDirty = true;
  bool posesDirty = false;
  bool inWorld = false;
  bool pendingAdd = false;  // in our world, waiting for its shape to enter Bullet's
  // What Bullet holds now. The dirty flag says some setting changed; these say which,
  // because applying the others again would wake a resting body or drop its velocity.
  bool kinematicApplied = false;  // also read by the filter and wheels between steps
  float massApplied = -1;         // spares working out the inertia again for the same mass
  int constraintsApplied = -1;    // applying freezes wakes the body and scales its velocity
  bool gravityApplied = true;     // also read when the world gravity or the mass changes
  float dragApplied = -1, angularDragApplied = -1;  // also redone when the step length changes
  int layer = 0;
  bool hasMoveTarget = false;
  Vec3 movePosition{0, 0, 0};
  Quat moveRotation{1, 0, 0, 0};
  ObjectTag tag;
};

struct JointRecord {
  Joint* joint = nullptr;
  btTypedConstraint* constraint = nullptr;
  btTypedConstraint* extra = nullptr;    // a configurable joint's distance limit and drives
  btJointFeedback* feedback = nullptr;   // one per constraint above
  Vec3 force{0, 0, 0}, torque{0, 0, 0};  // on this object's body, last step
  // The torque is about the centre of mass until someone needs it about the anchor.
  bool torqueAboutAnchor = true;
  bool broken = false;
  bool settingsDirty = true;  // a setting of the joint changed since the last step
  bool spinsFree = false;     // a free-spinning motor decides every step whether it pushes
  btRigidBody* a = nullptr;
  btRigidBody* b = nullptr;
  // The frame the constraint was made with: a new axis remakes it, new anchors only move it.
  Vec3 anchorApplied{0, 0, 0};
  Vec3 connectedApplied{0, 0, 0};
  Vec3 axisApplied{0, 0, 0};
  bool configured = false;  // the connected anchor has been worked out
  // A joint's limits, motors and drives as numbers. The dirty flag fires for anchors and
  // the axis as well, which must not wake the bodies; a change of these does.
  struct Settings {
    std::array<float, 48> values{};
    int count = 0;
    void add(std::initializer_list<float> list) {
      for (float v : list) values[count++] = v;
    }
    bool operator==(const Settings& other) const {
      return count == other.count &&
             std::equal(values.begin(), values.begin() + count, other.values.begin());
    }
  };
  Settings settingsApplied;
  bool settingsOnConstraint = false;  // the constraints carry settingsApplied
  // The body on the joint's object, looked up again only when components come or go.
  RigidBody* self = nullptr;
  uint64_t selfVersion = ~uint64_t(0);
  float dtApplied = 0;
};

btVector3 toBt(const Vec3& v);
Vec3 fromBt(const btVector3& v);
btQuaternion toBt(const Quat& q);
Quat fromBt(const btQuaternion& q);
btTransform toBt(const Vec3& position, const Quat& rotation);

btDiscreteDynamicsWorld* nativeWorld(Engine& engine);
PhysicsWorld& physicsOf(Engine& engine);
// The collider a hit on `object` (child `index` of a compound) belongs to.
Collider* colliderOf(const btCollisionObject* object, int index);
RigidBody* bodyOf(const btCollisionObject* object);
// The body a tagged object is, is part of or rides on.
const BodyRecord* ownerOf(const ObjectTag* tag);
// The Bullet world transform of a collider's shape.
btTransform shapeTransform(const ColliderRecord& record);
// Makes the joint's constraint when both bodies are in the world, and keeps its settings
// current; drops it when a body it uses is gone.
void syncJoint(JointRecord& record, btDiscreteDynamicsWorld& world, float dt);
void dropJoint(JointRecord& record, btDiscreteDynamicsWorld& world);
// Reads what the joint's constraints did in the last step; true when that breaks it.
bool jointBreaks(JointRecord& record);
// The joint's torque on its body in the last step, about its anchor.
Vec3 torqueAboutAnchor(JointRecord& record);
// Keeps the joint's anchors on the body where they were when its centre of mass moves by
// `shift` (local to its object).
void shiftJointFrames(JointRecord& record, const btRigidBody* body, const Vec3& shift);
// The nearest hit along a ray, skipping one body (a wheel's own) when given.
bool castRay(Engine& engine, const Vec3& origin, const Vec3& direction, float maxDistance,
             int layerMask, bool hitTriggers, const RigidBody* ignore, RaycastHit& hit);
// The nearest hit of a ball of `radius` swept from `from` to `to`, skipping one body and
// anything whose surface faces less than `minFacing` towards `up` (walls beside a wheel).
// distance is how far the ball's centre went.
bool castBall(Engine& engine, float radius, const Vec3& from, const Vec3& to, const Vec3& up,
              float minFacing, int layerMask, const RigidBody* ignore, RaycastHit& hit);
// True when `mask` lets the collider through (layers and triggers).
bool passes(const Collider& collider, int layerMask, bool hitTriggers);

}  // namespace ws
