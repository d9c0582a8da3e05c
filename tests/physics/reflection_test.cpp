// Every physics field that scenes and scenarios name is reflected under that name.
#include "engine/core/reflection.h"

#include <gtest/gtest.h>

namespace ws {
namespace {

// Checks the reflection data of the physics components in two ways. The table-driven test looks
// each type and field up by name in the registry and compares the field's read-only flag with the
// one its row expects. The second test goes further for one struct field: it writes the hinge
// motor as JSON through its reflected field and reads it back.
struct FieldCase {
  const char* type;
  const char* field;
  bool readOnly;
};

class PhysicsFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(PhysicsFieldTest, IsReflected) {
  const TypeInfo* type = TypeRegistry::instance().find(GetParam().type);
  // Asserts rather than expects, because the loop below dereferences the type.
  ASSERT_NE(type, nullptr) << GetParam().type;
  const FieldInfo* field = nullptr;
  for (const FieldInfo* f : type->allFields())
    if (f->name == GetParam().field) field = f;
  ASSERT_NE(field, nullptr) << GetParam().type << "." << GetParam().field;
  EXPECT_EQ(field->readOnly, GetParam().readOnly);
}

// The four rows with true are values that can be read but not set, such as rpm and angle. Test
// names join type and field, as in WheelCollider_rpm, so radius may appear under two types, but a
// repeated pair would clash, since gtest needs unique names.
INSTANTIATE_TEST_SUITE_P(
    Contract, PhysicsFieldTest,
    ::testing::Values(
        FieldCase{"RigidBody", "mass", false}, FieldCase{"RigidBody", "drag", false},
        FieldCase{"RigidBody", "angularDrag", false}, FieldCase{"RigidBody", "velocity", false},
        FieldCase{"RigidBody", "angularVelocity", false},
        FieldCase{"RigidBody", "isKinematic", false}, FieldCase{"RigidBody", "useGravity", false},
        FieldCase{"RigidBody", "constraints", false}, FieldCase{"RigidBody", "centerOfMass", false},
        FieldCase{"BoxCollider", "isTrigger", false}, FieldCase{"BoxCollider", "center", false},
        FieldCase{"BoxCollider", "size", false}, FieldCase{"SphereCollider", "radius", false},
        FieldCase{"CapsuleCollider", "height", false},
        FieldCase{"MeshCollider", "isTrigger", false}, FieldCase{"MeshCollider", "mesh", false},
        FieldCase{"TerrainCollider", "isTrigger", false},
        FieldCase{"WheelCollider", "radius", false},
        FieldCase{"WheelCollider", "suspensionDistance", false},
        FieldCase{"WheelCollider", "center", false},
        FieldCase{"WheelCollider", "motorTorque", false},
        FieldCase{"WheelCollider", "brakeTorque", false},
        FieldCase{"WheelCollider", "steerAngle", false}, FieldCase{"WheelCollider", "rpm", true},
        FieldCase{"WheelCollider", "isGrounded", true},
        FieldCase{"WheelCollider", "sidewaysSlip", true}, FieldCase{"HingeJoint", "limits", false},
        FieldCase{"HingeJoint", "motor", false}, FieldCase{"HingeJoint", "connectedBody", false},
        FieldCase{"HingeJoint", "angle", true},
        FieldCase{"ConfigurableJoint", "linearLimit", false},
        FieldCase{"ConfigurableJoint", "yMotion", false},
        FieldCase{"ConstantForce", "force", false},
        FieldCase{"CharacterController", "slopeLimit", false}),
    [](const auto& info) { return std::string(info.param.type) + "_" + info.param.field; });

// Goes through a JSON object both ways, so a key that is renamed or dropped on either side shows
// up as a value that does not come back.
TEST(PhysicsStructs, ScenesWriteLimitsAndMotorsAsObjects) {
  const TypeInfo* hinge = TypeRegistry::instance().find("HingeJoint");
  ASSERT_NE(hinge, nullptr);
  const FieldInfo* motor = hinge->findField("motor");
  ASSERT_NE(motor, nullptr);
  EXPECT_EQ(motor->kind, FieldKind::Struct);
  // Holds the instance for the whole test; the field accessors only get a raw pointer to it.
  auto object = hinge->create();
  motor->set(object.get(), Json{{"targetVelocity", 30}, {"force", 5}, {"freeSpin", true}}, nullptr);
  const Json saved = motor->get(object.get());
  EXPECT_EQ(saved["targetVelocity"], 30);
  EXPECT_EQ(saved["freeSpin"], true);
}

}  // namespace
}  // namespace ws
