#pragma once
// Tileable noise for the ground textures: every function repeats over `period` cells, so a
// texture made of them wraps without a seam.
#include <cstdint>

namespace texgen {

// A hash of a lattice point to 0..1, the same for the same point and seed.
float hash01(int x, int y, uint32_t seed);
// Smooth value noise at (u, v) in 0..1 of the texture, `period` cells across, 0..1.
float valueNoise(float u, float v, int period, uint32_t seed);
// A sum of `octaves` value noises, each twice as fine and half as strong, 0..1.
float fractalNoise(float u, float v, int period, int octaves, uint32_t seed);

// The nearest and second-nearest feature point of a jittered grid `period` cells across
// (stones, pebbles): distances in cells, and the nearest cell's own random 0..1.
struct Cells {
  float nearest;
  float second;
  float id;
};
Cells cellNoise(float u, float v, int period, uint32_t seed);

}  // namespace texgen
