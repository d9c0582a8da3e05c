/*
 * Keeps a list of the "Cargo" colliders inside the marker and colours it from that list. An entry
 * adds its collider and paints `finishColor`; an exit removes it and paints `baseColor` once the
 * list is empty.
 */
#include "missions/target_change_color.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"

namespace ws {

namespace {
Ref<targetChangeColor> latest;
}

WS_REFLECT(targetChangeColor, t) {
  using C = targetChangeColor;
  t.field("_rend", &C::_rend)
      .field("baseColor", &C::baseColor)
      .field("finishColor", &C::finishColor)
      .readOnly("Instance", [](const C&) { return Ref<C>(C::Instance()); })
      .method("ChangeColor", &C::ChangeColor);
}

targetChangeColor* targetChangeColor::Instance() { return latest.get(); }

// The marker that wakes last replaces the earlier one, so Instance() gives only that one.
void targetChangeColor::Awake() { latest = this; }

void targetChangeColor::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("Cargo")) return;
  // Keeps one entry per collider, even if an entry is reported twice.
  const bool known = std::any_of(inside_.begin(), inside_.end(),
                                 [&](const Ref<Collider>& c) { return c.get() == &other; });
  if (!known) inside_.push_back(&other);
  paint(finishColor);
}

// Blue only once the last load is out: a second load still inside keeps the marker green.
void targetChangeColor::OnTriggerExit(Collider& other) {
  if (!other.gameObject().compareTag("Cargo")) return;
  // Empty references go too, or they would keep the list from ever becoming empty. With two
  // colliders inside, the first exit leaves one entry and the colour stays; the second brings back
  // `baseColor`.
  std::erase_if(inside_, [&](const Ref<Collider>& c) { return !c || c.get() == &other; });
  if (inside_.empty()) paint(baseColor);
}

// Leaves `inside_` as it is: a load still in the marker stays listed, and the finish colour
// returns with the next entry.
void targetChangeColor::ChangeColor() { paint(baseColor); }

void targetChangeColor::paint(const Color& color) {
  for (Ref<Renderer>& r : _rend)
    if (r)
      if (auto m = r->material()) m->color = color;
}

}  // namespace ws
