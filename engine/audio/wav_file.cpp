/*
 * Converts between WAV bytes in memory and 16-bit samples. decodeWav checks the header, walks the
 * chunks to find the format and the data, and converts samples only after both are found and the
 * format is accepted, so `out` is untouched on failure. encodeWav writes the fixed header and then
 * the samples. Numbers are put together byte by byte in little-endian order, so neither the host's
 * byte order nor alignment matters.
 */
#include "engine/audio/wav_file.h"

#include <cstring>

namespace ws {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t read16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t read32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
bool isTag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct Format {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t frequency = 0;
  uint16_t bits = 0;
};

// The caller must have checked that `size` bytes are present at `body`; `at` serves only the error
// message.
bool readFormat(const uint8_t* body, std::size_t size, std::size_t at, Format& f,
                std::string& error) {
  if (size < 16) {
    error = "the fmt chunk at byte " + std::to_string(at) + " is " + std::to_string(size) +
            " bytes, shorter than 16";
    return false;
  }
  f.tag = read16(body);
  f.channels = read16(body + 2);
  f.frequency = read32(body + 4);
  f.bits = read16(body + 14);
  // The first two bytes of the sub-format replace the wrapper tag, so extensible PCM passes the
  // same check as plain PCM. A chunk too short to hold them keeps 0xFFFE and is refused later.
  if (f.tag == kFormatExtensible && size >= 26) f.tag = read16(body + 24);  // sub-format GUID
  return true;
}

}  // namespace

bool decodeWav(const uint8_t* bytes, std::size_t size, PcmData& out, std::string& error) {
  if (size < 12) {
    error = "only " + std::to_string(size) + " bytes, too short for a WAV header";
    return false;
  }
  if (!isTag(bytes, "RIFF") || !isTag(bytes + 8, "WAVE")) {
    error = "not a RIFF/WAVE file (no RIFF/WAVE header)";
    return false;
  }
  Format format;
  bool haveFormat = false;
  const uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  // The RIFF size field is often wrong in the wild, so chunks are walked against the real
  // end of the file instead.
  std::size_t pos = 12;
  // `pos` never exceeds `size` here, so the unsigned subtraction cannot wrap; the check at the end
  // of the loop keeps it so.
  while (size - pos >= 8) {
    const uint8_t* header = bytes + pos;
    const std::size_t chunkSize = read32(header + 4);
    const std::size_t bodyAt = pos + 8;
    const std::size_t available = size - bodyAt;
    const bool isFormat = isTag(header, "fmt ");
    const bool isData = isTag(header, "data");
    // Compared with the bytes that are left, not by adding to `pos`, so a huge declared size
    // cannot overflow the sum.
    if (chunkSize > available) {
      if (isFormat || isData) {
        error = std::string("truncated: the '") + (isFormat ? "fmt " : "data") +
                "' chunk at byte " + std::to_string(pos) + " declares " +
                std::to_string(chunkSize) + " bytes but only " + std::to_string(available) +
                " follow";
        return false;
      }
      break;  // a cut-off trailing chunk we would skip anyway
    }
    // The first chunk of each kind counts and later ones are skipped. The data may come before the
    // format, as it is only converted after the loop.
    if (isFormat && !haveFormat) {
      if (!readFormat(bytes + bodyAt, chunkSize, pos, format, error)) return false;
      haveFormat = true;
    } else if (isData && !data) {
      data = bytes + bodyAt;
      dataSize = chunkSize;
    }
    // A 5-byte body moves on by 6. If the file ends without the pad byte, `pos` lands one past the
    // end and the walk stops.
    pos = bodyAt + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    if (pos > size) break;
  }
  if (!haveFormat) {
    error = "no 'fmt ' chunk";
    return false;
  }
  if (!data) {
    error = "no 'data' chunk";
    return false;
  }
  if (format.tag != kFormatPcm) {
    error = "format " + std::to_string(format.tag) + " is not integer PCM (1)";
    return false;
  }
  if (format.channels != 1 && format.channels != 2) {
    error = std::to_string(format.channels) + " channels; only mono and stereo are read";
    return false;
  }
  if (format.bits != 8 && format.bits != 16) {
    error = std::to_string(format.bits) + " bits per sample; only 8 and 16 are read";
    return false;
  }
  if (format.frequency == 0 || format.frequency > 1'000'000) {
    error = "sample rate " + std::to_string(format.frequency) + " Hz is out of range";
    return false;
  }
  // The checks above leave 1 or 2 bytes and 1 or 2 channels, so the divisor is never 0. Ten bytes
  // of 16-bit stereo make 2 frames and 4 samples, with 2 bytes dropped.
  const std::size_t bytesPerSample = format.bits / 8;
  const std::size_t frames = dataSize / (bytesPerSample * format.channels);  // drops a torn frame
  const std::size_t count = frames * format.channels;
  out.channels = format.channels;
  out.frequency = int(format.frequency);
  out.samples.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (bytesPerSample == 1)
      out.samples[i] = int16_t((int(data[i]) - 128) * 256);  // 8-bit WAV is unsigned
    else
      out.samples[i] = int16_t(read16(data + 2 * i));
  }
  return true;
}

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int channels, int frequency) {
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  // Sized up front and written in place: growing the vector byte by byte trips a false
  // overflow warning in GCC 12's optimiser.
  std::vector<uint8_t> out(44 + std::size_t(dataBytes));
  std::size_t at = 0;
  auto tag = [&](const char* t) {
    std::memcpy(out.data() + at, t, 4);
    at += 4;
  };
  // Low byte first; u32 builds on this by writing its low half before its high half. Each call
  // moves `at` on, so the order of the calls below is the file layout.
  auto u16 = [&](uint32_t v) {
    out[at++] = uint8_t(v);
    out[at++] = uint8_t(v >> 8);
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field: two samples make 4 data bytes, a 48-byte
  // file and a value of 40 here.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(kFormatPcm);
  u16(uint32_t(channels));
  u32(uint32_t(frequency));
  // Bytes per second, followed by bytes per frame, at 2 bytes a sample: 44100 Hz stereo gives
  // 176400 and 4.
  u32(uint32_t(frequency * channels * 2));
  u16(uint32_t(channels * 2));
  u16(16);
  tag("data");
  u32(dataBytes);
  for (int16_t s : samples) u16(uint16_t(s));
  return out;
}

}  // namespace ws
