/*
 * Makes a camera's sky material reachable by name through reflection.
 */
#include "engine/render/skybox.h"

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(Skybox, t) { t.field("material", &Skybox::material); }

}  // namespace ws
