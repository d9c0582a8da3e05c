/*
 * Registers the bloom's two settings with reflection under their own names.
 */
#include "engine/render/bloom.h"

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(Bloom, t) {
  t.field("intensity", &Bloom::intensity).field("threshold", &Bloom::threshold);
}

}  // namespace ws
