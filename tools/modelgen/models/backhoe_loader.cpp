// A backhoe loader. Moving parts: the front loader's arm, its bucket (the plate) with a
// clam jaw, the linkage, two front lift rods; the rear arm's side-shift carriage, swing
// post, boom, dipper with its extending section, bucket; two stabiliser legs; two cab doors
// and two rear windows; the rams between them.
#include "registry.h"

namespace modelgen {
namespace {

Model buildBackhoeLoader() {
  Model m("Backhoe");
  const int paint = m.material({"Paint", {0.97f, 0.72f, 0.06f, 1}, 0.1f, 0.45f});
  const int dark = m.material(looks::kFrame);
  const int rubber = m.material(looks::kRubber);
  const int steel = m.material(looks::kSteel);
  const int chrome = m.material(looks::kChrome);
  const int glass = m.material(looks::kGlass);
  const int lamp = m.material(looks::kLamp);

  Node& root = m.root();
  Node& body = root.child("Body", {0, 1.0f, 0});
  body.add(box({1.1f, 0.6f, 4.6f}, 0.05f), dark);                                  // frame
  body.add(box({1.2f, 0.9f, 1.7f}, 0.12f).translate({0, 0.5f, 1.45f}), paint);     // hood
  body.add(box({0.9f, 0.12f, 0.3f}).translate({0, 0.35f, 2.35f}), dark);           // grille
  body.add(box({2.3f, 0.12f, 1.9f}, 0.03f).translate({0, 0.35f, -0.55f}), paint);  // deck
  for (float x : {-1.02f, 1.02f})
    body.add(box({0.3f, 0.08f, 1.3f}).translate({x, 0.1f, -1.3f}), paint);  // rear fenders
  for (float x : {-0.35f, 0.35f})
    body.child(x < 0 ? "Lamp L" : "Lamp R", {x, 0.8f, 2.3f})
        .add(box({0.2f, 0.12f, 0.05f}, 0.01f), lamp);

  const struct {
    const char* name;
    float x, z, radius, width;
  } wheels[] = {{"Wheel FL", -0.95f, 1.55f, 0.55f, 0.4f},
                {"Wheel FR", 0.95f, 1.55f, 0.55f, 0.4f},
                {"Wheel BL", -1.0f, -1.3f, 0.78f, 0.55f},
                {"Wheel BR", 1.0f, -1.3f, 0.78f, 0.55f}};
  for (const auto& w : wheels) {
    Node& wheel = root.child(w.name, {w.x, w.radius, w.z});
    wheel.add(tyre(w.radius, w.width, w.radius * 0.6f, 18, 0.05f), rubber);
    wheel.add(cylinder(w.radius * 0.6f, w.width * 0.9f, 18).rotate({0, 0, 90}), paint);
  }

  // Cab: doors hang on the front posts and windows on the back posts, both swinging out.
  Node& cab = body.child("Cab", {0, 0.42f, -0.55f});
  cab.add(box({1.7f, 0.1f, 1.8f}, 0.04f).translate({0, 1.75f, 0}), paint);  // roof
  for (float x : {-0.82f, 0.82f})
    for (float z : {-0.85f, 0.85f})
      cab.add(box({0.07f, 1.75f, 0.07f}).translate({x, 0.87f, z}), dark);
  cab.add(box({1.6f, 1.5f, 0.02f}).translate({0, 0.95f, 0.87f}), glass);  // windscreen
  cab.add(box({1.6f, 1.2f, 0.02f}).translate({0, 1.1f, -0.87f}), glass);  // back screen
  cab.add(box({0.6f, 0.6f, 0.6f}, 0.06f).translate({0, 0.3f, 0}), dark);  // seat
  for (int side = 0; side < 2; ++side) {
    const float x = side ? 0.84f : -0.84f;
    const char* s = side ? "R" : "L";
    Node& door = cab.child(std::string("Door ") + s, {x, 0, 0.82f});
    door.add(box({0.03f, 1.6f, 0.95f}, 0.01f).translate({0, 0.9f, -0.48f}), glass);
    door.add(box({0.04f, 0.2f, 0.95f}, 0.01f).translate({0, 0.1f, -0.48f}), paint);
    Node& window = cab.child(std::string("Window ") + s, {x, 0.45f, -0.82f});
    window.add(box({0.03f, 1.15f, 0.68f}, 0.01f).translate({0, 0.6f, 0.35f}), glass);
  }

  // Front loader: the arm pivots at the cab's front posts and carries the bucket.
  Node& arm = root.child("Loader Arm", {0, 2.2f, 0.45f});
  const std::vector<Vec2> armSide = {{-0.12f, 0.15f}, {1.6f, 0.12f},   {2.55f, -1.25f},
                                     {2.6f, -1.75f},  {2.35f, -1.75f}, {2.3f, -1.35f},
                                     {1.5f, -0.15f},  {-0.12f, -0.15f}};
  for (float x : {-1.05f, 1.05f}) arm.add(sideProfile(armSide, 0.14f).translate({x, 0, 0}), paint);
  arm.add(box({2.2f, 0.16f, 0.16f}, 0.02f).translate({0, -0.95f, 2.05f}), paint);  // cross tube
  Node& link = arm.child("Loader Link", {0, -0.2f, 1.55f});
  link.add(box({0.16f, 0.9f, 0.16f}, 0.02f).translate({0, -0.45f, 0}), dark);
  Node& plate = arm.child("Loader Bucket", {0, -1.65f, 2.5f});
  const std::vector<Vec2> scoop = {{0.0f, 0.55f},   {0.05f, -0.1f}, {0.7f, -0.2f},
                                   {0.78f, -0.12f}, {0.2f, -0.02f}, {0.12f, 0.55f}};
  plate.add(sideProfile(scoop, 2.4f), paint);
  plate.add(box({2.4f, 0.04f, 0.14f}).translate({0, -0.19f, 0.74f}), steel);  // cutting edge
  Node& clam = plate.child("Clam", {0, 0.5f, 0.1f});
  clam.add(
      sideProfile({{0.0f, 0.05f}, {0.55f, -0.05f}, {0.75f, -0.55f}, {0.65f, -0.6f}, {0.0f, -0.1f}},
                  2.3f),
      dark);
  for (float x : {-0.6f, 0.6f})
    root.child(x < 0 ? "Lift Rod L" : "Lift Rod R", {x, 0.8f, 2.35f})
        .add(box({0.12f, 0.5f, 0.12f}, 0.02f).translate({0, -0.25f, 0}), steel);
  for (float x : {-1.05f, 1.05f})
    hydraulicCylinder(body, arm, x < 0 ? "Lift Ram L" : "Lift Ram R", {x, 1.1f, 0.6f},
                      {x, 1.95f, 1.6f}, 0.07f, dark, chrome);
  hydraulicCylinder(arm, link, "Tilt Ram", {0, 2.35f, 0.85f}, {0, 2.0f, 2.0f}, 0.07f, dark, chrome);

  // Rear arm: a carriage that slides across the back frame carries the swing post.
  Node& carriage = root.child("Carriage", {0, 1.1f, -2.45f});
  carriage.add(box({0.9f, 0.7f, 0.3f}, 0.04f), dark);
  // Each joint of the rear arm has a bare pivot above it for the on-screen pads to turn, so
  // the keys and the pads never write the same node.
  Node& swingTurn = carriage.child("Swing Turn", {0, 0, -0.25f});
  Node& post = swingTurn.child("Swing Post");
  post.add(box({0.35f, 0.8f, 0.35f}, 0.04f), paint);
  Node& boom = post.child("Boom Tilt", {0, 0.3f, -0.1f}).child("Boom");
  const std::vector<Vec2> boomSide = {{0.15f, 0.18f}, {-1.4f, 1.7f}, {-2.6f, 1.75f},
                                      {-2.65f, 1.4f}, {-1.5f, 1.3f}, {0.15f, -0.18f}};
  boom.add(sideProfile(boomSide, 0.34f), paint);
  Node& dipper = boom.child("Dipper Tilt", {0, 1.55f, -2.55f}).child("Dipper");
  const std::vector<Vec2> dipSide = {
      {0.3f, 0.3f}, {0.3f, 0.05f}, {0.12f, -1.6f}, {-0.12f, -1.6f}, {-0.15f, 0.3f}};
  dipper.add(sideProfile(dipSide, 0.28f), paint);
  Node& extend = dipper.child("Extension", {0, -1.2f, 0});
  extend.add(box({0.2f, 1.3f, 0.2f}, 0.02f).translate({0, -0.45f, 0}), dark);
  Node& bucket = extend.child("Bucket Tilt", {0, -1.05f, 0}).child("Rear Bucket");
  const std::vector<Vec2> rearScoop = {{0.0f, 0.1f},    {-0.45f, 0.05f}, {-0.6f, -0.4f},
                                       {-0.4f, -0.65f}, {-0.3f, -0.55f}, {-0.4f, -0.3f},
                                       {-0.05f, -0.1f}};
  bucket.add(sideProfile(rearScoop, 0.65f), dark);
  for (int tooth = 0; tooth < 4; ++tooth)
    bucket.add(box({0.06f, 0.05f, 0.15f}).translate({-0.24f + tooth * 0.16f, -0.66f, -0.42f}),
               steel);
  // Above the tips, so a bucket resting on the ground digs only once it is pushed in.
  bucket.child("Teeth", {0, -0.4f, -0.4f});
  hydraulicCylinder(post, boom, "Boom Ram", {0, 0.8f, -2.9f}, {0, 2.2f, -4.05f}, 0.08f, dark,
                    chrome);
  hydraulicCylinder(boom, dipper, "Dipper Ram", {0, 3.25f, -4.1f}, {0, 3.23f, -5.1f}, 0.07f, dark,
                    chrome);
  hydraulicCylinder(dipper, bucket, "Bucket Ram", {0, 3.05f, -5.45f}, {0, 0.75f, -5.4f}, 0.06f,
                    dark, chrome);

  // Stabilisers: legs that slide down out of their housings at the rear corners.
  for (float x : {-1.15f, 1.15f}) {
    body.add(box({0.3f, 0.9f, 0.3f}, 0.03f).translate({x, -0.05f, -2.1f}), paint);  // housing
    Node& leg = root.child(x < 0 ? "Stabiliser L" : "Stabiliser R", {x, 0.9f, -2.1f});
    leg.add(box({0.2f, 1.0f, 0.2f}).translate({0, -0.2f, 0}), dark);
    leg.add(box({0.5f, 0.06f, 0.45f}, 0.02f).translate({0, -0.72f, 0}), steel);  // foot
  }
  return m;
}

const Registration registration("backhoe_loader", &buildBackhoeLoader);

}  // namespace
}  // namespace modelgen
