/*
 * Registers LinkProbe's fields under the names scene files use, and holds the one call list that
 * its instances share, which lasts between tests.
 */
#include "link_probe.h"

#include "engine/core/reflection.h"

namespace ws::testing_support {

WS_REFLECT(LinkProbe, t) {
  t.field("target", &LinkProbe::target)
      .field("outside", &LinkProbe::outside)
      .field("label", &LinkProbe::label)
      .field("speed", &LinkProbe::speed);
}

std::vector<std::string>& LinkProbe::calls() {
  static std::vector<std::string> list;
  return list;
}

}  // namespace ws::testing_support
