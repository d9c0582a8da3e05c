/*
 * Paints square RGB ground textures from layered noise. Each colour function turns a point u, v in
 * 0..1 into a colour, paint calls it once per pixel, and make wraps it as a function that needs
 * only a size. groundTextures lists those functions, and nothing is painted until one is called.
 * Each noise layer passes its own last argument.
 */
#include "ground_textures.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace texgen {
namespace {

struct Rgb {
  float r, g, b;
};

// Values of t outside 0..1 overshoot both colours, so weights worked out from noise are clamped by
// the callers.
Rgb mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb operator*(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }

template <class F>
Image paint(int size, F colourAt) {
  Image img;
  img.size = size;
  img.rgb.resize(static_cast<std::size_t>(size) * size * 3);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Sampling at pixel centres keeps u and v strictly between 0 and 1.
      const Rgb c = colourAt((x + 0.5f) / size, (y + 0.5f) / size);
      uint8_t* p = &img.rgb[(static_cast<std::size_t>(y) * size + x) * 3];
      p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
      p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
      p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
    }
  return img;
}

Rgb soilAt(float u, float v) {
  const Rgb dry{0.42f, 0.31f, 0.2f}, damp{0.27f, 0.19f, 0.12f}, stone{0.4f, 0.37f, 0.33f};
  // Noise up to 0.35 is fully dry and from 0.975 fully damp; 0.6 gives a weight of 0.4.
  Rgb c = mix(dry, damp, std::clamp((fractalNoise(u, v, 3, 3, 1) - 0.35f) * 1.6f, 0.0f, 1.0f));
  c = c * (0.8f + 0.4f * fractalNoise(u, v, 16, 4, 2));
  // Clods: each cell a little lighter at its top, darker in the cracks between.
  const Cells clod = cellNoise(u, v, 20, 3);
  // The two distances are equal on a cell border, giving 0.94; a difference of 0.5 or more gives
  // 1.06.
  c = c * (0.94f + 0.12f * std::clamp(clod.second - clod.nearest, 0.0f, 0.5f) * 2);
  const Cells pebble = cellNoise(u, v, 28, 4);
  if (pebble.id > 0.85f && pebble.nearest < 0.3f)
    c = mix(c, stone * (0.6f + 0.3f * pebble.id),
            std::clamp((0.3f - pebble.nearest) * 8, 0.0f, 1.0f));
  return c;
}

Rgb gravelAt(float u, float v) {
  const Cells s = cellNoise(u, v, 36, 5);
  const Rgb grey{0.58f, 0.57f, 0.54f}, tan{0.62f, 0.55f, 0.44f}, dark{0.2f, 0.19f, 0.17f};
  // The id sets the brightness directly but is hashed for the tint, so light stones are not all of
  // one hue.
  Rgb stone = mix(grey, tan, hash01(static_cast<int>(s.id * 997), 1, 6)) * (0.75f + 0.45f * s.id);
  stone = stone * (0.85f + 0.25f * (1 - std::min(s.nearest, 1.0f)));
  stone = stone * (0.9f + 0.2f * valueNoise(u, v, 128, 7));
  // 0 on the border between two stones, full stone once the distances differ by a ninth.
  const float gap = std::clamp((s.second - s.nearest) * 9, 0.0f, 1.0f);
  return mix(dark, stone, gap);
}

Rgb asphaltAt(float u, float v) {
  const Rgb base{0.2f, 0.2f, 0.21f};
  Rgb c = base * (0.85f + 0.3f * fractalNoise(u, v, 48, 3, 8));
  c = c * (0.93f + 0.14f * fractalNoise(u, v, 4, 3, 9));
  const Cells grit = cellNoise(u, v, 96, 10);
  if (grit.id > 0.6f && grit.nearest < 0.22f) c = c * (1.25f + 0.3f * grit.id);
  return c;
}

// u across the road (10 m), v along one 10 m stretch: edge lines and a centre dash 4 m long.
Rgb roadAt(float u, float v) {
  Rgb c = asphaltAt(u, v);
  // Wheels darken two tracks in each lane.
  for (float track : {0.2f, 0.37f, 0.63f, 0.8f})
    c = c * (1 - 0.12f * std::exp(-std::pow((u - track) / 0.035f, 2.0f)));
  // Across 10 m these bands are 25 cm wide and start 40 cm from each side.
  const bool edge = (u > 0.04f && u < 0.065f) || (u > 0.935f && u < 0.96f);
  const bool centre = u > 0.49f && u < 0.51f && v > 0.05f && v < 0.45f;
  if (edge || centre) {
    // Wear of 0.2 or less leaves bare asphalt, and paint is solid from about 0.53.
    const float wear = fractalNoise(u, v, 32, 3, 11);
    const Rgb paint = centre ? Rgb{0.95f, 0.78f, 0.2f} : Rgb{0.92f, 0.92f, 0.9f};
    c = mix(c, paint, std::clamp((wear - 0.2f) * 3, 0.0f, 1.0f));
  }
  return c;
}

// Two by two slabs with sawn joints, a float finish and pores.
Rgb concreteAt(float u, float v) {
  const Rgb base{0.64f, 0.63f, 0.6f};
  Rgb c = base * (0.9f + 0.16f * fractalNoise(u, v, 6, 4, 12));
  c = c * (0.96f + 0.08f * valueNoise(u, v, 128, 13));
  const Cells pore = cellNoise(u, v, 110, 14);
  if (pore.id > 0.7f && pore.nearest < 0.12f) c = c * 0.7f;
  auto joint = [](float t) {
    // The outer edges count as joints too, so half a joint on each side meets its other half when
    // the tile repeats. At 256 pixels each side of a joint gets one dark pixel and one paler one.
    const float d = std::min({std::abs(t), std::abs(t - 0.5f), std::abs(t - 1)});
    return d < 0.004f ? 0.45f : d < 0.008f ? 0.8f : 1.0f;
  };
  // Slab by slab a slightly different pour.
  const int slab = (u < 0.5f ? 0 : 1) + (v < 0.5f ? 0 : 2);
  c = c * (0.95f + 0.1f * hash01(slab, 3, 15));
  // Taking the darker of the two, not their product, keeps joint crossings from darkening twice.
  return c * std::min(joint(u), joint(v));
}

// Holds two separate patterns rather than a colour: fine noise in red, broad noise in green, and a
// constant blue.
Rgb detailAt(float u, float v) {
  return {0.25f + 0.5f * fractalNoise(u, v, 32, 3, 16), 0.2f + 0.6f * fractalNoise(u, v, 4, 4, 17),
          0.5f};
}

// Taking the colour function as a template argument gives every texture a plain function of the
// same type, which the table can store.
template <Rgb (*F)(float, float)>
Image make(int size) {
  return paint(size, F);
}

}  // namespace

const std::vector<TextureEntry>& groundTextures() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<TextureEntry> list = {
      {"soil", &make<soilAt>, 256},         {"gravel", &make<gravelAt>, 256},
      {"asphalt", &make<asphaltAt>, 256},   {"road", &make<roadAt>, 256},
      {"concrete", &make<concreteAt>, 256}, {"detail", &make<detailAt>, 256},
  };
  return list;
}

}  // namespace texgen
