// A body's shape made of its colliders' shapes, its centre of mass and its mass properties.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigid_body.h"

namespace ws {

namespace {

float volumeOf(const ColliderRecord& r) {
  const Vec3& s = r.scale;
  switch (r.desc.kind) {
    case ShapeDesc::Kind::Box:
      return 8 * r.desc.halfExtents.x * r.desc.halfExtents.y * r.desc.halfExtents.z *
             std::abs(s.x * s.y * s.z);
    case ShapeDesc::Kind::Sphere:
      return 4.18879f *
             std::pow(r.desc.radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}),
                      3.0f);
    default: {
      btVector3 lo, hi;
      r.shape->getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 d = hi - lo;
      return std::max(d.x() * d.y() * d.z(), 1e-6f);
    }
  }
}

}  // namespace

void PhysicsWorld::rebuildShapes() {
  for (auto& [id, r] : impl_->bodies) {
    // A lone shape carries no pose of its own: moving it means building the body again.
    if (r->posesDirty && !r->compound) r->shapeDirty = true;
    if (r->posesDirty && !r->shapeDirty && r->compound) {
      // Parts moved on the body: move the children, keep the contacts.
      for (ColliderRecord* c : r->children)
        r->compound->updateChildTransform(c->childIndex,
                                          toBt(c->localPosition - r->com, c->localRotation), false);
      r->compound->recalculateLocalAabb();
      if (r->inWorld && !r->pendingAdd) impl_->world.updateSingleAabb(r->rigid);
    }
    r->posesDirty = false;
    if (!r->shapeDirty) continue;
    r->shapeDirty = false;
    btRigidBody& rb = *r->rigid;
    RigidBody& body = *r->body;
    std::sort(r->children.begin(), r->children.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) {
                return a->collider->instanceId() < b->collider->instanceId();
              });
    // The centre of mass follows the colliders' volumes unless the body was told one.
    const Vec3 oldCom = r->com;
    if (body.centerOfMassSet_) {
      r->com = body.centerOfMass_;
    } else {
      Vec3 sum(0);
      float volume = 0;
      for (ColliderRecord* c : r->children) {
        const float v = volumeOf(*c);
        sum += c->localPosition * v;
        volume += v;
      }
      r->com = volume > 0 ? sum / volume : Vec3(0);
      body.centerOfMass_ = r->com;
    }
    btCompoundShape* old = r->compound;
    r->compound = nullptr;
    // One shape at the centre of mass, unturned, is the body's shape itself: Bullet meets it
    // without a compound in between.
    const bool lone = r->children.size() == 1 && near(r->children[0]->localPosition, r->com) &&
                      near(r->children[0]->localRotation, identityQuat());
    if (lone) r->children[0]->childIndex = 0;
    if (!r->children.empty() && !lone) {
      r->compound = new btCompoundShape(true, static_cast<int>(r->children.size()));
      for (std::size_t i = 0; i < r->children.size(); ++i) {
        ColliderRecord* c = r->children[i];
        c->childIndex = static_cast<int>(i);
        r->compound->addChildShape(toBt(c->localPosition - r->com, c->localRotation), c->shape);
      }
    }
    rb.setCollisionShape(r->compound ? static_cast<btCollisionShape*>(r->compound)
                         : lone      ? r->children[0]->shape
                                     : r->empty);
    // Keep the object where it is while its centre of mass moves.
    if (!near(oldCom, r->com)) {
      const Transform& t = body.transform();
      const Quat q = t.rotation();
      rb.setWorldTransform(toBt(t.position() + rotate(q, r->com), q));
      // Also where the body "was": otherwise a kinematic body reads the shift of its centre
      // as a move and gets a velocity out of nothing.
      rb.setInterpolationWorldTransform(rb.getWorldTransform());
      rb.getMotionState()->setWorldTransform(rb.getWorldTransform());
      // Joints keep holding the same points of the object.
      for (auto& [jid, j] : impl_->joints) shiftJointFrames(*j, &rb, r->com - oldCom);
    }
    r->massApplied = -1;
    r->massDirty = true;
    if (r->pendingAdd) {
      r->pendingAdd = false;
      impl_->world.addRigidBody(&rb, static_cast<int>(1u << r->layer),
                                static_cast<int>(layerMasks_[r->layer]));
    } else if (r->inWorld) {
      impl_->world.removeRigidBody(&rb);
      impl_->world.addRigidBody(&rb, static_cast<int>(1u << r->layer),
                                static_cast<int>(layerMasks_[r->layer]));
    }
    delete old;
  }
  for (auto& [id, r] : impl_->bodies) {
    if (!r->massDirty) continue;
    r->massDirty = false;
    RigidBody& body = *r->body;
    const float mass = r->kinematicApplied ? 0.0f : std::max(body.mass.get(), 1e-7f);
    if (mass == r->massApplied) continue;
    r->massApplied = mass;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
      if (r->compound) {
        r->compound->calculateLocalInertia(mass, inertia);
      } else if (!r->children.empty()) {
        // As a compound of it would: the box of its bounds.
        btVector3 lo, hi;
        r->children[0]->shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 d = hi - lo;
        inertia.setValue(mass / 12 * (d.y() * d.y() + d.z() * d.z()),
                         mass / 12 * (d.x() * d.x() + d.z() * d.z()),
                         mass / 12 * (d.x() * d.x() + d.y() * d.y()));
      } else {
        const float i = 0.4f * mass * 0.25f;  // a ball half a unit across
        inertia.setValue(i, i, i);
      }
    }
    const btVector3 lf = r->rigid->getLinearFactor(), af = r->rigid->getAngularFactor();
    r->rigid->setMassProps(mass, inertia);
    r->rigid->setLinearFactor(lf);
    r->rigid->setAngularFactor(af);
    r->rigid->updateInertiaTensor();
    if (!r->kinematicApplied)
      r->rigid->setGravity(r->gravityApplied ? toBt(gravity_) : btVector3(0, 0, 0));
  }
}

}  // namespace ws
