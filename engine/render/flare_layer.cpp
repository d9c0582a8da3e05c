/*
 * Registers the flare layer type with reflection, without any fields.
 */
#include "engine/render/flare_layer.h"

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(FlareLayer, t) {}

}  // namespace ws
