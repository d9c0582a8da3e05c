// Temporary road signs on a post in a rubber foot: a red-bordered triangle warning of works
// ahead (a digger's arm on a mound), and a blue disc with an arrow to keep right.
#include "registry.h"

namespace modelgen {
namespace {

constexpr float kSignY = 1.45f;

Node& post(Model& m) {
  const int rubber = m.material(looks::kBlackPlastic);
  const int steel = m.material(looks::kGalvanised);
  Node& root = m.root();
  root.add(box({0.7f, 0.08f, 0.5f}, 0.02f).translate({0, 0.04f, 0}), rubber);
  root.add(cylinder(0.03f, kSignY + 0.4f, 10).translate({0, (kSignY + 0.4f) / 2, -0.03f}), steel);
  return root.child("Sign", {0, kSignY, 0});
}

Model buildWorksAhead() {
  Model m("Road Sign Works");
  const int red = m.material(looks::kSafetyRed);
  const int white = m.material(looks::kReflectorWhite);
  const int black = m.material(looks::kBlackPlastic);
  Node& sign = post(m);
  auto tri = [](float s) {
    return std::vector<Vec2>{{-s, -s * 0.577f}, {s, -s * 0.577f}, {0, s * 1.155f}};
  };
  sign.add(extrusion(tri(0.45f), 0.02f).translate({0, 0, 0.0f}), red);
  sign.add(extrusion(tri(0.34f), 0.02f).translate({0, -0.005f, 0.012f}), white);
  // The pictogram: a mound and a digger's boom with its bucket.
  sign.add(extrusion({{-0.2f, -0.17f}, {0.2f, -0.17f}, {0.08f, -0.08f}, {-0.1f, -0.1f}}, 0.01f)
               .translate({0, 0, 0.024f}),
           black);
  sign.add(box({0.04f, 0.24f, 0.01f}).rotate({0, 0, -30}).translate({-0.06f, 0.02f, 0.024f}),
           black);
  sign.add(box({0.09f, 0.07f, 0.01f}).translate({0.03f, -0.07f, 0.024f}), black);
  return m;
}

Model buildKeepRight() {
  Model m("Road Sign Keep Right");
  const int blue = m.material({"Sign Blue", {0.05f, 0.3f, 0.75f, 1}, 0.1f, 0.35f});
  const int white = m.material(looks::kReflectorWhite);
  Node& sign = post(m);
  sign.add(cylinder(0.33f, 0.02f, 28).rotate({90, 0, 0}), white);
  sign.add(cylinder(0.3f, 0.02f, 28).rotate({90, 0, 0}).translate({0, 0, 0.004f}), blue);
  // An arrow pointing down to the right.
  sign.add(extrusion({{-0.16f, 0.16f},
                      {-0.09f, 0.22f},
                      {0.08f, 0.05f},
                      {0.08f, 0.13f},
                      {0.17f, 0.13f},
                      {0.17f, -0.16f},
                      {-0.12f, -0.16f},
                      {-0.12f, -0.07f},
                      {-0.04f, -0.07f},
                      {-0.21f, 0.1f}},
                     0.01f)
               .translate({0, 0, 0.02f}),
           white);
  return m;
}

const Registration works("props/road_sign_works", &buildWorksAhead);
const Registration keepRight("props/road_sign_keep_right", &buildKeepRight);

}  // namespace
}  // namespace modelgen
