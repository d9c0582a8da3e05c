#pragma once
// The shape kit: what a machine's model is built from.
//
// Axes are the game's: metres, Y up, +Z forward, +X to the right (left-handed), angles in
// degrees, Euler angles applied Z, then X, then Y. The .glb writer converts to glTF's axes.
//
//   Model m("Loader");                                  // the root node is named "Loader"
//   const int paint = m.material({"Paint", {0.9f, 0.6f, 0.1f, 1}, 0.1f, 0.5f});
//   Node& arm = m.root().child("Arm", {0, 1.2f, 0.4f});  // a moving part: its own node
//   arm.add(box({0.2f, 0.2f, 1.5f}, 0.03f).translate({0, 0, 0.75f}), paint);
//
// A node's pose is its pivot: put a moving part's node where it turns or slides from, and
// its shapes around that pivot. Shapes are plain triangle lists in the node's space; the
// shape functions centre them as each one says, and translate/rotate/scale move them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/geometry/mesh_data.h"

namespace modelgen {

using ws::Color;
using ws::Quat;
using ws::Vec2;
using ws::Vec3;

// A glTF metallic-roughness material. Lamps give `emissive` a colour.
struct MaterialLook {
  std::string name;
  Color baseColor{1, 1, 1, 1};  // alpha below 1 makes it see-through
  float metallic = 0;
  float roughness = 0.6f;
  Vec3 emissive{0, 0, 0};
};

// Looks that several machines share, so a tyre or a chrome rim reads the same on all of them.
namespace looks {
inline const MaterialLook kChrome{"Chrome", {0.85f, 0.86f, 0.88f, 1}, 1.0f, 0.15f};
inline const MaterialLook kRubber{"Rubber", {0.06f, 0.06f, 0.06f, 1}, 0.0f, 0.95f};
inline const MaterialLook kFrame{"Frame", {0.13f, 0.13f, 0.14f, 1}, 0.4f, 0.6f};
inline const MaterialLook kLamp{"Lamp", {1, 0.95f, 0.8f, 1}, 0.0f, 0.3f, {1, 0.95f, 0.8f}};
inline const MaterialLook kSteel{"Steel", {0.55f, 0.56f, 0.58f, 1}, 0.9f, 0.35f};
inline const MaterialLook kGlass{"Glass", {0.55f, 0.7f, 0.8f, 0.35f}, 0.0f, 0.05f};
inline const MaterialLook kHeadLamp{"Head Lamp", {1, 0.97f, 0.85f, 1}, 0, 0.2f, {1, 0.95f, 0.8f}};
inline const MaterialLook kTailLamp{
    "Tail Lamp", {0.75f, 0.05f, 0.04f, 1}, 0, 0.3f, {1, 0.1f, 0.05f}};
// The worksite's props.
inline const MaterialLook kSafetyOrange{"Safety Orange", {1.0f, 0.38f, 0.04f, 1}, 0.0f, 0.45f};
inline const MaterialLook kSafetyRed{"Safety Red", {0.82f, 0.08f, 0.06f, 1}, 0.0f, 0.45f};
inline const MaterialLook kReflectorWhite{"Reflector White", {0.95f, 0.95f, 0.93f, 1}, 0.1f, 0.3f};
inline const MaterialLook kGalvanised{"Galvanised", {0.63f, 0.65f, 0.67f, 1}, 0.7f, 0.45f};
inline const MaterialLook kConcrete{"Concrete", {0.6f, 0.59f, 0.56f, 1}, 0.0f, 0.92f};
inline const MaterialLook kTimber{"Timber", {0.66f, 0.5f, 0.3f, 1}, 0.0f, 0.85f};
inline const MaterialLook kBlackPlastic{"Black Plastic", {0.08f, 0.08f, 0.08f, 1}, 0.0f, 0.8f};
}  // namespace looks

// Triangles with normals and texture coordinates, wound as the engine wants them
// (mesh_data.h). Flat faces keep their own vertices, so edges stay sharp.
struct Shape {
  std::vector<ws::Vertex> vertices;
  std::vector<uint32_t> indices;

  Shape& translate(const Vec3& offset);
  Shape& rotate(const Vec3& eulerDegrees);
  Shape& scale(const Vec3& factors);
  Shape& append(const Shape& other);
};

// A box of `size`, centred on the origin, its twelve edges cut at 45 degrees by `bevel`.
Shape box(const Vec3& size, float bevel = 0);
// A cylinder along Y, centred, with flat caps.
Shape cylinder(float radius, float length, int segments = 24);
// A tyre on an axle along X, centred: rubber from `rimRadius` out to `radius`, with `lugs`
// tread blocks standing `treadDepth` proud of the grooves between them. It is open towards the
// axle: a rim of `rimRadius` (a cylinder) fills it.
Shape tyre(float radius, float width, float rimRadius, int lugs = 20, float treadDepth = 0.03f);
// One link of a crawler track lying flat, centred: a plate `width` across X, `pitch` long
// along Z and `thickness` high, with a grouser bar across it on top.
Shape trackLink(float width, float pitch, float thickness, float grouserHeight = 0.03f);
// A flat outline (X right, Y up; either winding, no self-crossings) made solid from
// -depth/2 to +depth/2 along Z.
Shape extrusion(const std::vector<Vec2>& outline, float depth);
// A side view (Z forward, Y up) made solid across X, `width` wide, centred: booms, arms,
// brackets and buckets drawn as seen from the side.
Shape sideProfile(const std::vector<Vec2>& outlineZY, float width);

// A side view (X out from the axis, Y up, from the bottom up) turned about Y: cones, posts,
// heaps. Shaded smooth round the axis; an end off the axis gets a flat cap, unless the profile
// closes on itself (a pipe's wall). `wobble`, when
// given, scales the radius at each (angle in 0..1, height) so a heap is not a perfect cone.
Shape lathe(const std::vector<Vec2>& profileXY, int segments = 24,
            float (*wobble)(float turn, float y) = nullptr);

// One node of the model tree; every part that moves is a node of its own.
class Node {
 public:
  struct Part {
    Shape shape;
    int material;  // from Model::material
  };

  explicit Node(std::string name) : name(std::move(name)) {}

  std::string name;
  Vec3 position{0, 0, 0};  // in the parent's space
  Quat rotation = ws::identityQuat();
  Vec3 scale{1, 1, 1};
  std::vector<Part> parts;  // each becomes a sub-mesh drawn with its material
  std::vector<std::unique_ptr<Node>> children;

  // A new child at `position`, turned by `eulerDegrees`.
  Node& child(const std::string& childName, const Vec3& position = {0, 0, 0},
              const Vec3& eulerDegrees = {0, 0, 0});
  // Adds a shape drawn with `material`; shapes of the same material merge into one part.
  Node& add(Shape shape, int material);
  // The first node of that name in this subtree, or null.
  Node* find(const std::string& nodeName);
  // The node above, null for the root.
  Node* parent() const { return parent_; }
  // From this node's space to the model's (the root's parent space), through every parent.
  ws::Mat4 modelMatrix() const;

 private:
  Node* parent_ = nullptr;
};

class Model {
 public:
  explicit Model(std::string rootName) : root_(std::make_unique<Node>(std::move(rootName))) {}

  Node& root() { return *root_; }
  const Node& root() const { return *root_; }
  // Registers a material and returns its index for Node::add; a second call with the same
  // name returns the first one's index.
  int material(const MaterialLook& look);
  const std::vector<MaterialLook>& materials() const { return materials_; }

 private:
  std::unique_ptr<Node> root_;
  std::vector<MaterialLook> materials_;
};

// A hydraulic ram between two points of `parent`'s space: a barrel node "<name> Barrel" at
// `from` whose +Z looks at `to`, and a rod node "<name> Rod" at `to` whose +Z looks back at
// `from`. Each is a child of `parent`; the game keeps them facing each other as the parts
// they hang on move (the piston alignment helper), so the rod slides in and out of the
// barrel. The barrel reaches 60% of the way to `to` and the rod 70% back, so they overlap
// while the ram is extended to 1.4 times its built length.
struct Hydraulic {
  Node* barrel;
  Node* rod;
};
Hydraulic hydraulicCylinder(Node& parent, const std::string& name, const Vec3& from, const Vec3& to,
                            float radius, int barrelMaterial, int rodMaterial);
// The same ram between two parts that move apart: the barrel hangs on `barrelParent` and the
// rod on `rodParent` (a boom's ram: barrel on the body, rod on the boom). `from` and `to` are
// in the model's space, as the parts stand when built.
Hydraulic hydraulicCylinder(Node& barrelParent, Node& rodParent, const std::string& name,
                            const Vec3& from, const Vec3& to, float radius, int barrelMaterial,
                            int rodMaterial);

}  // namespace modelgen
