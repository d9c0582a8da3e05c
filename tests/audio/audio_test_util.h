#pragma once
// Small clips and WAV bytes for the audio tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_file.h"

namespace ws::test {

// A mono clip of `seconds` at 1000 Hz: short enough to count in frames of 0.02 s.
inline std::shared_ptr<AudioClip> makeClip(const std::string& name, double seconds) {
  const int frames = int(seconds * 1000 + 0.5);
  std::vector<int16_t> samples(frames);
  for (int i = 0; i < frames; ++i) samples[i] = int16_t((i % 20) * 1000 - 10000);
  return AudioClip::create(name, samples, 1, 1000);
}

inline void put32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(v >> (8 * i));
}

}  // namespace ws::test
