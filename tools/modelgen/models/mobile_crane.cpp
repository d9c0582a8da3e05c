// The compact mobile crane on its three-axle carrier. Moving parts: six wheels; four
// stabiliser supports, each a beam sliding out sideways, a jack leg and a loose stand pad;
// the boom rest; the slewing upper structure with its two cable drums; the cabin on its
// slide and lift arm; the boom on its pivot with four telescoping sections; the boom and
// cabin lift rams; two beacons; the hook block.
#include "registry.h"

namespace modelgen {
namespace {

struct Materials {
  int paint, dark, steel, chrome, rubber, glass, lamp, beacon, stripe;
};

// Boom sections, base first: each a hollow-looking box, the next one riding inside it.
struct SectionSize {
  float width, height, start, end;
};
constexpr SectionSize kBase{0.64f, 0.74f, -0.45f, 7.0f};
constexpr SectionSize kSections[4] = {{0.54f, 0.62f, -0.2f, 7.25f},
                                      {0.46f, 0.52f, 0.0f, 7.45f},
                                      {0.38f, 0.43f, 0.2f, 7.65f},
                                      {0.31f, 0.35f, 0.4f, 7.85f}};

Shape boomBox(const SectionSize& s) {
  const float length = s.end - s.start;
  return box({s.width, s.height, length}, 0.04f).translate({0, 0, s.start + length / 2});
}

void addWheel(Node& root, const Materials& mat, const char* name, float x, float z) {
  Node& wheel = root.child(name, {x, 0.55f, z});
  wheel.add(tyre(0.55f, 0.45f, 0.32f, 18, 0.04f), mat.rubber);
  wheel.add(cylinder(0.32f, 0.4f, 18).rotate({0, 0, 90}), mat.steel);
  wheel.add(cylinder(0.1f, 0.44f, 10).rotate({0, 0, 90}), mat.dark);  // hub
}

void addChassis(Node& root, const Materials& mat) {
  Node& chassis = root.child("Chassis");
  chassis.add(box({1.5f, 0.45f, 8.4f}, 0.04f).translate({0, 0.85f, -0.2f}), mat.dark);  // frame
  chassis.add(box({2.45f, 0.14f, 7.6f}, 0.03f).translate({0, 1.13f, -0.45f}), mat.paint);
  for (float x : {-1.12f, 1.12f}) {
    chassis.add(box({0.24f, 0.3f, 7.4f}, 0.03f).translate({x, 1.0f, -0.45f}), mat.paint);
    chassis.add(box({0.26f, 0.06f, 7.4f}).translate({x, 1.18f, -0.45f}), mat.stripe);
  }
  for (float z : {2.6f, -1.5f, -2.9f})  // fenders
    for (float x : {-1.05f, 1.05f})
      chassis.add(box({0.55f, 0.08f, 1.4f}, 0.02f).translate({x, 1.25f, z}), mat.dark);
  // The low front cab of the carrier and its bumper.
  chassis.add(box({2.4f, 1.0f, 1.0f}, 0.1f).translate({0, 1.65f, 3.6f}), mat.paint);
  chassis.add(box({2.2f, 0.5f, 0.04f}).translate({0, 1.75f, 4.11f}), mat.glass);
  chassis.add(box({2.5f, 0.3f, 0.25f}, 0.05f).translate({0, 0.75f, 4.15f}), mat.dark);
  for (float x : {-0.9f, 0.9f})
    chassis.add(box({0.3f, 0.16f, 0.06f}, 0.02f).translate({x, 1.0f, 4.17f}), mat.lamp);
  // Outrigger boxes across the frame, front and back.
  for (float z : {3.0f, -3.7f})
    chassis.add(box({2.5f, 0.36f, 0.42f}, 0.03f).translate({0, 0.95f, z}), mat.paint);
  chassis.add(box({0.9f, 0.5f, 0.3f}, 0.02f).translate({0, 0.8f, -4.3f}), mat.dark);  // tail
}

void addSupport(Node& root, const Materials& mat, const std::string& tag, float side, float z) {
  // The beam's pivot is its outer end; closed it sits flush with the carrier's side.
  Node& beam = root.child("Beam " + tag, {side * 1.28f, 0.95f, z});
  beam.add(box({1.7f, 0.26f, 0.3f}, 0.02f).translate({-side * 0.85f, 0, 0}), mat.stripe);
  beam.add(box({0.34f, 0.5f, 0.34f}, 0.03f).translate({0, 0.05f, 0}), mat.paint);  // jack casing
  Node& leg = beam.child("Leg " + tag);
  leg.add(cylinder(0.1f, 0.6f, 14).translate({0, -0.1f, 0}), mat.chrome);
  leg.add(cylinder(0.2f, 0.05f, 16).translate({0, -0.38f, 0}), mat.dark);  // foot
  leg.child("Pad Point " + tag, {0, -0.46f, 0});
  // Where the pad rides on the deck, and where the closed beam stands.
  Node& stow = root.child("Pad Stow " + tag, {side * 0.8f, 1.25f, z + (z > 0 ? -0.7f : 0.7f)});
  Node& pad = stow.child("Pad " + tag);
  pad.add(box({0.62f, 0.1f, 0.62f}, 0.02f), mat.dark);
  pad.add(box({0.2f, 0.05f, 0.04f}).translate({0, 0.07f, 0.24f}), mat.steel);  // handle
  root.child("Support Ref " + tag, {side * 1.28f, 0.95f, z});
}

void addCabin(Node& upper, const Materials& mat) {
  Node& slide = upper.child("Cabin Slide", {-0.98f, 0.45f, 2.2f});
  slide.add(box({0.3f, 0.12f, 1.6f}, 0.02f).translate({0, -0.1f, -0.3f}), mat.dark);
  Node& arm = slide.child("Cabin Arm");
  arm.add(sideProfile({{-0.1f, 0.1f}, {1.1f, 0.25f}, {1.2f, 0.05f}, {1.1f, -0.1f}, {-0.1f, -0.1f}},
                      0.18f),
          mat.paint);
  Node& cabin = arm.child("Cabin", {0, 0.2f, 1.05f});
  cabin.add(box({0.95f, 0.12f, 1.4f}, 0.02f).translate({0, 0.06f, 0}), mat.dark);   // floor
  cabin.add(box({0.95f, 0.1f, 1.45f}, 0.04f).translate({0, 1.32f, 0}), mat.paint);  // roof
  for (float x : {-0.44f, 0.44f})
    for (float z : {-0.66f, 0.66f})
      cabin.add(box({0.07f, 1.25f, 0.07f}).translate({x, 0.7f, z}), mat.paint);
  cabin.add(box({0.9f, 1.1f, 0.03f}).translate({0, 0.7f, 0.69f}).rotate({-8, 0, 0}), mat.glass);
  for (float x : {-0.47f, 0.47f})
    cabin.add(box({0.03f, 1.1f, 1.3f}).translate({x, 0.7f, 0}), mat.glass);
  cabin.add(box({0.9f, 0.6f, 0.05f}).translate({0, 0.4f, -0.69f}), mat.paint);
  cabin.add(box({0.4f, 0.3f, 0.3f}, 0.03f).translate({0, 0.3f, -0.3f}), mat.dark);  // seat
  // Model-space points: the slide stands at (-0.98, 1.65, 0.6).
  hydraulicCylinder(slide, arm, "Cabin Ram", {-0.98f, 1.5f, 0.1f}, {-0.98f, 1.6f, 1.3f}, 0.05f,
                    mat.dark, mat.chrome);
}

Node& addBoom(Node& upper, const Materials& mat) {
  Node& boom = upper.child("Boom", {0, 2.1f, -1.0f});
  boom.add(boomBox(kBase), mat.paint);
  boom.add(box({0.9f, 0.5f, 0.6f}, 0.04f).translate({0, -0.3f, -0.3f}), mat.dark);  // pivot lug
  boom.add(cylinder(0.12f, 1.0f, 14).rotate({0, 0, 90}), mat.steel);
  boom.child("Retracted Tip", {0, 0.1f, 7.9f});
  Node* parent = &boom;
  for (int i = 0; i < 4; ++i) {
    Node& section = parent->child("Boom Section " + std::to_string(i + 1));
    section.add(boomBox(kSections[i]), i % 2 ? mat.paint : mat.stripe);
    parent = &section;
  }
  // The head: sheaves the cable runs over, and the point the rope hangs from.
  Node& last = *parent;
  last.add(box({0.42f, 0.5f, 0.5f}, 0.04f).translate({0, -0.05f, 7.95f}), mat.dark);
  last.add(cylinder(0.22f, 0.12f, 18).rotate({0, 0, 90}).translate({0, -0.05f, 8.15f}), mat.steel);
  last.child("Boom Tip", {0, 0.1f, 7.9f});
  return boom;
}

void addUpper(Node& root, const Materials& mat) {
  Node& upper = root.child("Upper", {0, 1.2f, -1.6f});
  upper.add(cylinder(1.05f, 0.22f, 32).translate({0, 0.11f, 0}), mat.dark);  // slewing ring
  upper.add(box({2.2f, 0.9f, 2.9f}, 0.08f).translate({0, 0.7f, -0.5f}), mat.paint);
  upper.add(box({2.3f, 0.8f, 0.7f}, 0.06f).translate({0, 0.6f, -2.1f}), mat.dark);  // weight
  upper.add(box({2.32f, 0.08f, 0.72f}).translate({0, 0.6f, -2.1f}), mat.stripe);
  for (float x : {-0.45f, 0.45f})  // the boom's pivot brackets
    upper.add(sideProfile({{-1.5f, 1.1f}, {-0.6f, 2.3f}, {-0.3f, 2.3f}, {0.2f, 1.1f}}, 0.12f)
                  .translate({x, 0, 0}),
              mat.paint);
  for (const char* name : {"Drum 1", "Drum 2"}) {
    const float z = name[5] == '1' ? -1.1f : -1.7f;
    Node& drum = upper.child(name, {0, 1.45f, z});
    drum.add(cylinder(0.26f, 0.7f, 20).rotate({0, 0, 90}), mat.dark);
    for (float x : {-0.37f, 0.37f})
      drum.add(cylinder(0.34f, 0.04f, 20).rotate({0, 0, 90}).translate({x, 0, 0}), mat.steel);
    drum.add(box({0.06f, 0.06f, 0.5f}).translate({0, 0.26f, 0}), mat.steel);  // shows the turn
  }
  for (float x : {-0.8f, 0.8f})
    upper.child(x < 0 ? "Beacon L" : "Beacon R", {x, 1.2f, -1.9f})
        .add(cylinder(0.09f, 0.14f, 12).translate({0, 0.07f, 0}), mat.beacon);
  addCabin(upper, mat);
  Node& boom = addBoom(upper, mat);
  // Model-space points; the barrel's root hides in the house. The boom's ram stretches to
  // about 1.6 times its built length at full raise, so its barrel runs the whole way up to
  // the rod's end and keeps the rod covered.
  const Vec3 barrelEnd{0, 1.7f, -2.0f}, rodEnd{0, 2.93f, 0.4f};
  const Hydraulic ram =
      hydraulicCylinder(upper, boom, "Boom Ram", barrelEnd, rodEnd, 0.13f, mat.dark, mat.chrome);
  const float length = glm::length(rodEnd - barrelEnd);
  ram.barrel->add(
      cylinder(0.14f, length * 0.4f, 18).rotate({90, 0, 0}).translate({0, 0, length * 0.78f}),
      mat.dark);
}

void addHook(Node& root, const Materials& mat) {
  Node& hook = root.child("Hook", {0, 1.05f, 5.35f});
  hook.add(box({0.5f, 0.7f, 0.32f}, 0.05f).translate({0, 0.85f, 0}), mat.stripe);
  hook.add(cylinder(0.2f, 0.36f, 16).rotate({0, 0, 90}).translate({0, 0.95f, 0}), mat.steel);
  hook.add(cylinder(0.06f, 0.35f, 10).translate({0, 0.35f, 0}), mat.steel);  // shank
  hook.add(sideProfile({{-0.04f, 0.2f},
                        {0.04f, 0.2f},
                        {0.04f, 0.02f},
                        {0.18f, -0.05f},
                        {0.2f, 0.12f},
                        {0.26f, 0.1f},
                        {0.24f, -0.12f},
                        {0.04f, -0.14f},
                        {-0.06f, -0.06f}},
                       0.08f),
           mat.dark);
  hook.child("Rope Point", {0, 0.02f, 0.1f});
}

Model buildMobileCrane() {
  Model m("Mobile Crane");
  Materials mat{};
  mat.paint = m.material({"Paint", {0.93f, 0.56f, 0.06f, 1}, 0.15f, 0.45f});
  mat.dark = m.material(looks::kFrame);
  mat.steel = m.material(looks::kSteel);
  mat.chrome = m.material(looks::kChrome);
  mat.rubber = m.material(looks::kRubber);
  mat.glass = m.material(looks::kGlass);
  mat.lamp = m.material(looks::kLamp);
  mat.beacon = m.material({"Beacon", {1, 0.55f, 0.05f, 1}, 0.0f, 0.3f, {0.6f, 0.3f, 0.02f}});
  mat.stripe = m.material({"Stripe", {0.9f, 0.9f, 0.88f, 1}, 0.1f, 0.5f});

  Node& root = m.root();
  addChassis(root, mat);
  const char* wheels[] = {"Wheel FL", "Wheel FR", "Wheel ML", "Wheel MR", "Wheel BL", "Wheel BR"};
  const float axles[] = {2.6f, -1.5f, -2.9f};
  for (int i = 0; i < 6; ++i) addWheel(root, mat, wheels[i], i % 2 ? 1.05f : -1.05f, axles[i / 2]);
  addSupport(root, mat, "FL", -1, 3.0f);
  addSupport(root, mat, "FR", 1, 3.0f);
  addSupport(root, mat, "BL", -1, -3.7f);
  addSupport(root, mat, "BR", 1, -3.7f);
  Node& rest = root.child("Boom Rest", {0, 1.2f, 3.15f});
  rest.add(box({0.12f, 1.45f, 0.12f}).translate({-0.3f, 0.72f, 0}), mat.dark);
  rest.add(box({0.12f, 1.45f, 0.12f}).translate({0.3f, 0.72f, 0}), mat.dark);
  rest.add(box({0.8f, 0.1f, 0.3f}, 0.02f).translate({0, 1.46f, 0}), mat.dark);
  addUpper(root, mat);
  addHook(root, mat);
  return m;
}

const Registration registration("mobile_crane", &buildMobileCrane);

}  // namespace
}  // namespace modelgen
