/*
 * Stores a local pose per transform and derives the world pose on demand. Local setters end in
 * touch(), which stamps the transform and marks its subtree dirty; world readers call refresh(),
 * which updates the ancestors first. World setters convert their argument into the parent's space
 * and go through a local setter. setParent() and setSiblingIndex() edit the sibling lists and mark
 * the scene's order dirty.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene.h"

namespace ws {

WS_REFLECT(Transform, t) {
  t.property("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
      .property("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles)
      .property("localScale", &Transform::localScale, &Transform::setLocalScale)
      .property("localRotation", &Transform::localRotation, &Transform::setLocalRotation)
      .property("position", &Transform::position, &Transform::setPosition)
      .property("eulerAngles", &Transform::eulerAngles, &Transform::setEulerAngles)
      .property("rotation", &Transform::rotation, &Transform::setRotation)
      .readOnly("lossyScale", &Transform::lossyScale);
}
namespace {
// One counter for all transforms makes their stamps comparable, so the maximum along a chain of
// ancestors is the latest change in it.
uint64_t globalPoseClock = 0;
}

void Transform::touch() {
  version_ = ++globalPoseClock;
  invalidate();
}

void Transform::invalidate() {
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->invalidate();
}

void Transform::refresh() const {
  if (!dirty_) return;
  if (parent_) {
    // The parent is made clean first, so a clean transform has no dirty ancestor. The early stop
    // in invalidate() depends on this.
    parent_->refresh();
    world_ = parent_->world_ * localMatrix();
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    // A product per axis that ignores rotation, so under a rotated parent with uneven scale it
    // only approximates what world_ does.
    worldScale_ = parent_->worldScale_ * localScale_;
    worldVersion_ = std::max(version_, parent_->worldVersion_);
  } else {
    world_ = localMatrix();
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldVersion_ = version_;
  }
  dirty_ = false;
}

uint64_t Transform::poseVersion() const {
  if (!dirty_) return worldVersion_;
  // What refresh() would make it, without the matrices: a pose asked about is often not
  // read before it moves again.
  uint64_t v = version_;
  for (const Transform* p = parent_; p; p = p->parent_) {
    // A clean ancestor's worldVersion_ already covers everything above it, so the walk can end
    // there. With an own stamp of 4, a dirty parent stamped 9 and a clean grandparent at 7, the
    // result is 9.
    if (!p->dirty_) return std::max(v, p->worldVersion_);
    v = std::max(v, p->version_);
  }
  return v;
}

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  touch();
}

void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  touch();
}

void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  touch();
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  refresh();
  return Vec3(world_[3]);
}

Quat Transform::rotation() const {
  refresh();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  refresh();
  return worldScale_;
}

void Transform::setPosition(const Vec3& p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q) {
  // World rotation is parent * local, so the parent's inverse has to be applied on the left.
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}

void Transform::translate(const Vec3& delta, Space space) {
  // transformDirection() only rotates, so a Self delta of length 2 moves 2 world units whatever
  // the scale.
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
  const Quat q = fromEuler(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
  const Quat q = angleAxis(degrees, axis);
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat q = angleAxis(degrees, axis);
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
  const Vec3 direction = target - position();
  // A target at this position gives no direction to look in, so the rotation is left as it was.
  if (glm::length(direction) > 1e-6f) setRotation(lookRotation(direction, up));
}

// Translation * rotation * scale, written out instead of multiplied.
Mat4 Transform::localMatrix() const {
  Mat4 m = glm::mat4_cast(localRotation_);
  // GLM matrices are stored by column, so scaling the three rotation columns equals multiplying by
  // the scale matrix on the right.
  m[0] *= localScale_.x;
  m[1] *= localScale_.y;
  m[2] *= localScale_.z;
  m[3] = Vec4(localPosition_, 1.0f);
  return m;
}

Mat4 Transform::localToWorldMatrix() const {
  refresh();
  return world_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::transformPoint(const Vec3& p) const {
  return Vec3(localToWorldMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& p) const {
  return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::inverseTransformDirection(const Vec3& d) const {
  return glm::inverse(rotation()) * d;
}

Vec3 Transform::transformVector(const Vec3& v) const {
  // With w = 0 the translation drops out while rotation and scale stay; the point versions use w =
  // 1.
  return Vec3(localToWorldMatrix() * Vec4(v, 0.0f));
}

Vec3 Transform::inverseTransformVector(const Vec3& v) const {
  return Vec3(worldToLocalMatrix() * Vec4(v, 0.0f));
}

Transform* Transform::child(int index) const {
  return index >= 0 && index < childCount() ? children_[index] : nullptr;
}

int Transform::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : owner_.scene().rootTransforms();
  const auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::setSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : owner_.scene().rootTransforms();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // Clamped after the removal, so the index counts places among the other siblings: in a list of
  // four, 3 or more means last.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  owner_.scene().markOrderDirty();
}

Transform* Transform::find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child of that name is taken, without going back to a later namesake: "Arm/Bucket"
    // fails if the first Arm has no Bucket, even when a second one does.
    for (Transform* c : current->children_)
      if (c->owner_.name == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

bool Transform::isChildOf(const Transform& ancestor) const {
  // Starts at this transform, so it counts as its own child; setParent() thereby also refuses to
  // parent a transform to itself.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::detachChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle
  // Read before the tree changes, because afterwards these would be computed under the new parent.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  const Vec3 worldScale = lossyScale();

  Scene& scene = owner_.scene();
  if (parent_)
    parent_->detachChild(this);
  else
    scene.removeRoot(this);
  parent_ = newParent;
  if (parent_)
    parent_->children_.push_back(this);
  else
    scene.addRoot(this);
  scene.markOrderDirty();
  invalidate();

  if (worldPositionStays) {
    setPosition(worldPosition);
    setRotation(worldRotation);
    const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    // Undoes the per-axis product of refresh(): world scale 6 under a parent scale of 2 gives
    // local 3. A zero parent axis gives 0 instead of a division by zero.
    setLocalScale(Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : 0));
  } else {
    // The local values are unchanged but the world pose may not be; without a new stamp,
    // poseVersion() could stay the same or even fall under the new parent.
    touch();
  }
  owner_.hierarchyActivationChanged();
}

}  // namespace ws
