#include "engine/render/skybox.h"

namespace ws {

WS_REFLECT(Skybox, t) { t.field("material", &Skybox::material); }

}  // namespace ws
