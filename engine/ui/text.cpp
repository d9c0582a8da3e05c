/*
 * Registers the text, font size, colour and alignment by name for reflection.
 */
#include "engine/ui/text.h"

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(Text, t) {
  t.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment);
}

}  // namespace ws
