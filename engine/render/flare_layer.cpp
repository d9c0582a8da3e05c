#include "engine/render/flare_layer.h"

namespace ws {

WS_REFLECT(FlareLayer, t) {}

}  // namespace ws
