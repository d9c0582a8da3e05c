#pragma once
// RIFF/WAVE PCM files: 8- or 16-bit, mono or stereo, any sample rate.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ws {

// Decoded sound: interleaved 16-bit samples, `channels` per frame.
struct PcmData {
  int channels = 0;
  int frequency = 0;
  std::vector<int16_t> samples;
};

// False, with a reason that names the byte offset of the fault, when the bytes are not a
// readable PCM WAV file.
bool decodeWav(const uint8_t* bytes, std::size_t size, PcmData& out, std::string& error);

// A canonical 44-byte-header PCM WAV of the given 16-bit samples.
std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int channels, int frequency);

}  // namespace ws
