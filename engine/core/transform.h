#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace ws {

class GameObject;
struct TypeInfo;

enum class Space { Self, World };

// Local pose relative to the parent. The world pose is cached and rebuilt on the first read
// after a change; a change marks this transform and everything below it dirty.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  // Reflected like a component (not an Object: it lives and dies with its GameObject).
  using ReflectBase = void;
  static TypeInfo& staticType();

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return toEuler(localRotation_); }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalScale(const Vec3& s);
  void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(fromEuler(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return toEuler(rotation()); }
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  void setEulerAngles(const Vec3& degrees) { setRotation(fromEuler(degrees)); }
  void setPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

  void translate(const Vec3& delta, Space space = Space::Self);
  void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
  void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void lookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

  Mat4 localMatrix() const;
  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 transformPoint(const Vec3& p) const;
  Vec3 inverseTransformPoint(const Vec3& p) const;
  Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 inverseTransformDirection(const Vec3& d) const;
  Vec3 transformVector(const Vec3& v) const;
  Vec3 inverseTransformVector(const Vec3& v) const;

  Transform* parent() const { return parent_; }
  // Re-parents; by default the world pose stays as it was.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  // A child found by a path of names below this transform ("Arm/Bucket"), inactive ones too.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& ancestor) const;
  Transform& root();

  // Raised on every change of this pose or an ancestor's, so followers (bodies, renderers)
  // can tell that the pose moved under them.
  uint64_t poseVersion() const;

 private:
  friend class GameObject;
  friend class Engine;
  void detachChild(Transform* child);
  void touch();
  // Marks this pose and every pose below it stale. A dirty transform's children are dirty
  // too, so the walk stops at the first one already marked.
  void invalidate();
  void refresh() const;

  GameObject& owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_ = identityQuat();
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t version_ = 0;

  // World pose cache, valid while dirty_ is false.
  mutable bool dirty_ = true;
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_ = identityQuat();
  mutable Vec3 worldScale_{1, 1, 1};
  mutable uint64_t worldVersion_ = 0;
};

}  // namespace ws
