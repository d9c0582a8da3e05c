// Our math types to Bullet's and back.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/physics_internal.h"

namespace ws {

btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
Vec3 fromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
// Components go across in x, y, z, w order, with w last on the Bullet side.
btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quat fromBt(const btQuaternion& q) { return makeQuat(q.x(), q.y(), q.z(), q.w()); }
// Bullet's constructor takes rotation first, the reverse of these parameters.
btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

}  // namespace ws
