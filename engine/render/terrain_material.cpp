/*
 * Reflects the material that a terrain's object is drawn with.
 */
#include "engine/render/terrain_material.h"

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(TerrainMaterial, t) { t.field("material", &TerrainMaterial::material); }

}  // namespace ws
