#pragma once
// An indicator's colour on a panel image the scene may leave unset.
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ws {

class Image;

void tint(const Ref<Image>& image, const Color& color);

}  // namespace ws
