// A site lamp post: a concrete foot, a tapered galvanised pole 6 m high and an arm holding a
// lamp head; the head's lens is a node of its own ("Lamp") where a scene hangs its light.
#include "registry.h"

namespace modelgen {
namespace {

Model buildLampPost() {
  Model m("Lamp Post");
  const int steel = m.material(looks::kGalvanised);
  const int concrete = m.material(looks::kConcrete);
  const int housing = m.material({"Lamp Housing", {0.2f, 0.21f, 0.22f, 1}, 0.5f, 0.5f});
  const int lens = m.material({"Lamp Lens", {0.95f, 0.92f, 0.8f, 1}, 0.0f, 0.2f});
  Node& root = m.root();
  root.add(box({0.6f, 0.5f, 0.6f}, 0.03f).translate({0, 0.25f, 0}), concrete);
  root.add(lathe({{0.09f, 0.5f}, {0.05f, 6.0f}}, 12), steel);
  root.add(box({0.05f, 0.05f, 1.3f}).rotate({-8, 0, 0}).translate({0, 5.95f, 0.6f}), steel);
  Node& head = root.child("Lamp", {0, 5.78f, 1.2f});
  head.add(box({0.3f, 0.1f, 0.55f}, 0.03f).translate({0, 0.05f, 0}), housing);
  head.add(box({0.24f, 0.02f, 0.46f}).translate({0, -0.005f, 0}), lens);
  return m;
}

const Registration registration("props/lamp_post", &buildLampPost);

}  // namespace
}  // namespace modelgen
