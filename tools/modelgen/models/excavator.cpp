// A tracked excavator. Moving parts: the house on its swing ring, boom, stick and bucket on
// their pins, the cab door, the running wheels, the two tread belts (whose texture scrolls
// with the track) and the three rams that follow the arm.
#include <cmath>

#include "registry.h"

namespace modelgen {
namespace {

// One tread belt round a stadium (two wheels of `radius`, `length` apart along Z, seen from
// the side), `width` across X. V runs along the belt, one unit per `repeat` metres, so a
// scrolling texture offset moves the grousers round it.
Shape treadBelt(float length, float radius, float width, float repeat) {
  std::vector<Vec2> path;  // (z, y) points round the loop
  const int arc = 12;
  for (int i = 0; i <= arc; ++i) {  // front wheel, top to bottom
    const float a = 3.14159265f * (0.5f - float(i) / arc);
    path.push_back({length / 2 + radius * std::cos(a), radius * std::sin(a)});
  }
  for (int i = 0; i <= arc; ++i) {  // back wheel, bottom to top
    const float a = 3.14159265f * (-0.5f - float(i) / arc);
    path.push_back({-length / 2 + radius * std::cos(a), radius * std::sin(a)});
  }
  path.push_back(path.front());
  Shape s;
  auto quad = [&s](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Vec2 ua, Vec2 ub, Vec2 uc,
                   Vec2 ud) {
    const uint32_t base = uint32_t(s.vertices.size());
    for (auto [p, uv] : {std::pair{a, ua}, {b, ub}, {c, uc}, {d, ud}})
      s.vertices.push_back({p, outward, uv});
    static constexpr uint32_t kFront[] = {0, 1, 2, 0, 2, 3}, kBack[] = {0, 2, 1, 0, 3, 2};
    const bool flip = glm::dot(glm::cross(b - a, c - a), outward) < 0;
    for (uint32_t i : flip ? kBack : kFront) s.indices.push_back(base + i);
  };
  const float hx = width / 2, thick = 0.08f;
  float v = 0;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const Vec2 p = path[i], q = path[i + 1];
    const Vec2 mid = (p + q) * 0.5f;
    Vec2 n = glm::normalize(Vec2(q.y - p.y, -(q.x - p.x)));
    if (glm::dot(n, mid) < 0) n = -n;  // out from the loop's centre
    const float len = glm::length(q - p) / repeat;
    const Vec3 out(0, n.y, n.x);
    auto at = [&](Vec2 pt, float grow, float x) {
      return Vec3(x, pt.y + n.y * grow, pt.x + n.x * grow);
    };
    quad(at(p, thick, -hx), at(p, thick, hx), at(q, thick, hx), at(q, thick, -hx), out, {0, v},
         {1, v}, {1, v + len}, {0, v + len});
    for (float x : {-hx, hx})
      quad(at(p, 0, x), at(p, thick, x), at(q, thick, x), at(q, 0, x), Vec3(x < 0 ? -1 : 1, 0, 0),
           {0, v}, {0.1f, v}, {0.1f, v + len}, {0, v + len});
    v += len;
  }
  return s;
}

Model buildExcavator() {
  Model m("Excavator");
  const int paint = m.material({"Paint", {0.96f, 0.7f, 0.05f, 1}, 0.1f, 0.45f});
  const int dark = m.material(looks::kFrame);
  const int tread = m.material({"Tread", {0.3f, 0.3f, 0.3f, 1}, 0.6f, 0.8f});
  const int steel = m.material(looks::kSteel);
  const int chrome = m.material(looks::kChrome);
  const int glass = m.material(looks::kGlass);
  const int lamp = m.material(looks::kLamp);

  Node& root = m.root();
  // Undercarriage: two tracks 2.3 m apart on centres, 3.6 m long.
  Node& under = root.child("Undercarriage", {0, 0.45f, 0});
  under.add(box({1.6f, 0.5f, 3.0f}, 0.05f), dark);
  under.add(cylinder(0.8f, 0.2f, 28).translate({0, 0.32f, 0}), dark);  // swing ring
  const float gauge = 2.3f, wheelBase = 3.0f, wheelRadius = 0.42f;
  for (int side = 0; side < 2; ++side) {
    const float x = side ? gauge / 2 : -gauge / 2;
    const char* sideName = side ? "R" : "L";
    under.add(box({0.25f, 0.35f, wheelBase}, 0.03f).translate({x, 0, 0}), dark);  // track frame
    under.child(std::string("Treads ") + sideName, {x, 0, 0})
        .add(treadBelt(wheelBase, wheelRadius, 0.6f, 0.5f), tread);
    under.child(std::string("Pivot ") + sideName, {x, -0.45f, 0});
    for (int end = 0; end < 2; ++end) {
      const float z = end ? -wheelBase / 2 : wheelBase / 2;
      // Running wheels spin about their own Z, so each node's Z lies along the axle.
      Node& wheel = under.child(std::string("Wheel ") + (end ? "Back " : "Front ") + sideName,
                                {x, 0, z}, {0, 90, 0});
      wheel.add(cylinder(wheelRadius - 0.04f, 0.5f, 20).rotate({90, 0, 0}), steel);
      for (int spoke = 0; spoke < 3; ++spoke)
        wheel.add(box({0.7f, 0.1f, 0.56f}).rotate({0, 0, spoke * 60.0f}), dark);
    }
    for (int roller = -2; roller <= 2; ++roller)
      under.add(cylinder(0.16f, 0.5f, 12).rotate({0, 0, 90}).translate({x, -0.28f, roller * 0.5f}),
                steel);
  }

  // The house turns on the swing ring.
  Node& house = root.child("House", {0, 1.0f, 0});
  house.add(box({2.3f, 0.55f, 3.1f}, 0.06f).translate({0, 0.3f, -0.2f}), paint);
  house.add(box({2.3f, 0.75f, 1.3f}, 0.1f).translate({0, 0.85f, -1.05f}), paint);  // engine
  house.add(box({2.35f, 0.8f, 0.45f}, 0.15f).translate({0, 0.55f, -1.9f}), dark);  // counterweight
  house.add(box({0.5f, 0.12f, 0.5f}).translate({0.7f, 1.28f, -1.1f}), dark);       // exhaust base
  house.add(cylinder(0.06f, 0.5f, 10).translate({0.7f, 1.55f, -1.1f}), dark);

  Node& cab = house.child("Cab", {-0.6f, 0.58f, 0.55f});
  cab.add(box({0.95f, 0.08f, 1.2f}, 0.03f).translate({0, 1.45f, 0}), paint);  // roof
  for (float x : {-0.44f, 0.44f})
    for (float z : {-0.56f, 0.56f})
      cab.add(box({0.07f, 1.45f, 0.07f}).translate({x, 0.72f, z}), dark);
  cab.add(box({0.88f, 1.3f, 0.02f}).translate({0, 0.75f, 0.57f}), glass);      // windscreen
  cab.add(box({0.02f, 1.3f, 1.1f}).translate({0.45f, 0.75f, 0}), glass);       // right window
  cab.add(box({0.88f, 1.3f, 0.02f}).translate({0, 0.75f, -0.57f}), glass);     // back window
  cab.add(box({0.5f, 0.6f, 0.5f}, 0.05f).translate({0, 0.35f, -0.1f}), dark);  // seat
  cab.child("Lamp", {0, 1.38f, 0.62f}).add(box({0.22f, 0.1f, 0.06f}, 0.01f), lamp);
  // The door hangs on the front post of the left side and swings out about Y.
  Node& door = cab.child("Door", {-0.47f, 0, 0.52f});
  door.add(box({0.04f, 1.36f, 1.0f}, 0.01f).translate({0, 0.74f, -0.52f}), glass);
  door.add(box({0.05f, 0.25f, 1.0f}, 0.01f).translate({0, 0.12f, -0.52f}), paint);
  door.add(box({0.06f, 0.04f, 0.2f}).translate({-0.03f, 0.7f, -0.9f}), dark);  // handle

  // Boom: a bent beam from its foot at the front of the house.
  Node& boom = house.child("Boom", {0.35f, 0.55f, 1.15f});
  const std::vector<Vec2> boomSide = {{-0.25f, -0.25f}, {-0.25f, 0.25f}, {2.3f, 1.75f},
                                      {2.75f, 1.8f},    {4.65f, 0.2f},   {4.4f, -0.15f},
                                      {2.6f, 1.25f},    {2.2f, 1.22f}};
  boom.add(sideProfile(boomSide, 0.5f), paint);
  boom.add(cylinder(0.12f, 0.6f, 12).rotate({0, 0, 90}), steel);  // foot pin
  Node& stick = boom.child("Stick", {0, 0.0f, 4.55f});
  const std::vector<Vec2> stickSide = {{-0.35f, 0.75f}, {0.05f, 0.85f},  {0.22f, 0.1f},
                                       {0.15f, -2.6f},  {-0.12f, -2.6f}, {-0.25f, 0.1f}};
  stick.add(sideProfile(stickSide, 0.36f), paint);
  stick.add(cylinder(0.1f, 0.56f, 12).rotate({0, 0, 90}), steel);
  Node& bucket = stick.child("Bucket", {0, -2.55f, 0});
  const std::vector<Vec2> scoop = {{0.0f, 0.15f}, {0.55f, 0.05f}, {0.9f, -0.45f},  {0.75f, -0.95f},
                                   {0.6f, -0.9f}, {0.68f, -0.5f}, {0.45f, -0.15f}, {0.0f, -0.05f}};
  bucket.add(sideProfile(scoop, 1.0f), dark);
  for (float x : {-0.5f, 0.5f})
    bucket.add(
        sideProfile({{0.0f, 0.15f}, {0.55f, 0.05f}, {0.9f, -0.45f}, {0.75f, -0.95f}, {0.2f, -0.4f}},
                    0.04f)
            .translate({x, 0, 0}),
        dark);
  for (int tooth = 0; tooth < 5; ++tooth)
    bucket.add(box({0.08f, 0.06f, 0.2f})
                   .rotate({60, 0, 0})
                   .translate({-0.4f + tooth * 0.2f, -1.0f, 0.72f}),
               steel);
  bucket.child("Teeth", {0, -0.95f, 0.7f});

  hydraulicCylinder(house, boom, "Boom Ram", {0.35f, 1.35f, 1.55f}, {0.35f, 2.65f, 2.9f}, 0.1f,
                    dark, chrome);
  hydraulicCylinder(boom, stick, "Stick Ram", {0.35f, 3.5f, 3.65f}, {0.35f, 2.35f, 5.4f}, 0.09f,
                    dark, chrome);
  hydraulicCylinder(stick, bucket, "Bucket Ram", {0.35f, 2.1f, 5.75f}, {0.35f, -0.65f, 6.0f}, 0.08f,
                    dark, chrome);
  return m;
}

const Registration registration("excavator", &buildExcavator);

}  // namespace
}  // namespace modelgen
