/*
 * Tests the WAV decoder and encoder, and the errors an AudioClip gives when its file is bad or
 * missing. The helpers put files together byte by byte: fmtBody makes the format fields, chunk
 * wraps a body with its tag and size, and riff joins chunks under the file header. That allows
 * layouts encodeWav is not asked for here, such as 8-bit, extensible or incomplete files. The good
 * files go straight to decodeWav, while the bad ones go through loadFiles, where the clip's name
 * and path join the message.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "audio_test_util.h"

namespace ws {
namespace {

using test::put32;

// Writes the tag, a little-endian size and the body. An odd body gets a padding byte that the size
// leaves out: 3 bytes make a chunk of 12 with 3 in its size field. The tag needs four characters,
// hence the space in "fmt ".
std::vector<uint8_t> chunk(const char* tag, std::vector<uint8_t> body) {
  std::vector<uint8_t> out(tag, tag + 4);
  out.resize(8);
  put32(out, 4, uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2) out.push_back(0);
  return out;
}

// Fills the 16-byte format body; bytes not written stay zero. Channels, frame size and bits get
// only their low byte, so they must stay below 256. Stereo at 8000 Hz and 16 bits gives 32000
// bytes a second and 4 bytes a frame.
std::vector<uint8_t> fmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  std::vector<uint8_t> b(16);
  b[0] = uint8_t(tag), b[1] = uint8_t(tag >> 8);
  b[2] = uint8_t(channels);
  put32(b, 4, rate);
  put32(b, 8, rate * channels * bits / 8);
  b[12] = uint8_t(channels * bits / 8);
  b[14] = uint8_t(bits);
  return b;
}

std::vector<uint8_t> riff(std::vector<std::vector<uint8_t>> chunks) {
  std::vector<uint8_t> out{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  for (auto& c : chunks) out.insert(out.end(), c.begin(), c.end());
  // The size leaves out the tag and the size field itself, so it can be written only after all
  // chunks are in. A format chunk of 24 bytes and an empty data chunk of 8 make 44 bytes and a
  // size of 36.
  put32(out, 4, uint32_t(out.size() - 8));
  return out;
}

// 8-bit samples are centred on 128 and scaled by 256: 0 becomes -32768 and 255 becomes 127 * 256 =
// 32512. In the last case a stereo frame takes 4 bytes, so the fifth byte, 9, is dropped.
TEST(WavFile, ReadsEveryPcmLayout) {
  std::vector<uint8_t> extensible = fmtBody(0xFFFE, 2, 8000, 16);
  // The longer body makes room for the sub-format, which then says what the samples are in place
  // of the tag.
  extensible.resize(40);
  extensible[24] = 1;  // sub-format: PCM
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    int channels, frequency;
    std::vector<int16_t> samples;
  } cases[] = {
      {"8-bit mono is unsigned",
       riff({chunk("fmt ", fmtBody(1, 1, 11025, 8)), chunk("data", {0, 128, 255})}),
       1,
       11025,
       {-32768, 0, 32512}},
      {"16-bit stereo",
       riff({chunk("fmt ", fmtBody(1, 2, 48000, 16)), chunk("data", {1, 0, 0xFF, 0xFF})}),
       2,
       48000,
       {1, -1}},
      {"odd-sized chunk before data is padded",
       riff({chunk("fmt ", fmtBody(1, 1, 22050, 16)), chunk("LIST", {1, 2, 3}),
             chunk("data", {0x34, 0x12})}),
       1,
       22050,
       {0x1234}},
      {"extensible PCM, torn last frame dropped",
       riff({chunk("fmt ", extensible), chunk("data", {2, 0, 3, 0, 9})}),
       2,
       8000,
       {2, 3}},
  };
  for (const Case& c : cases) {
    PcmData pcm;
    std::string error;
    ASSERT_TRUE(decodeWav(c.file.data(), c.file.size(), pcm, error)) << c.what << ": " << error;
    EXPECT_EQ(pcm.channels, c.channels) << c.what;
    EXPECT_EQ(pcm.frequency, c.frequency) << c.what;
    EXPECT_EQ(pcm.samples, c.samples) << c.what;
  }
}

TEST(WavFile, EncodeThenDecodeGivesTheSamplesBack) {
  const std::vector<int16_t> samples{0, 32767, -32768, 5, -5, 100};
  const auto bytes = encodeWav(samples, 2, 44100);
  // A header of 44 bytes, then six samples of 2 bytes.
  EXPECT_EQ(bytes.size(), 44u + 12u);
  PcmData pcm;
  std::string error;
  ASSERT_TRUE(decodeWav(bytes.data(), bytes.size(), pcm, error)) << error;
  EXPECT_EQ(pcm.samples, samples);
  EXPECT_EQ(pcm.channels, 2);
  EXPECT_EQ(pcm.frequency, 44100);
}

// Bad files name the file and the fault, and never read past the end of the bytes.
TEST(WavFile, MalformedFilesGiveAClearErrorNamingTheFile) {
  const auto good = encodeWav(std::vector<int16_t>(100, 7), 1, 8000);
  std::vector<uint8_t> hugeData = good;
  // Byte 40 holds the data chunk's size. Added to the 44 bytes before the samples, this value
  // would wrap round to 28 in 32 bits and seem to fit the file.
  put32(hugeData, 40, 0xFFFFFFF0u);
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    const char* reason;
  } cases[] = {
      {"empty", {}, "too short"},
      {"cut inside the samples",
       {good.begin(), good.end() - 51},
       "truncated: the 'data' chunk at byte 36"},
      {"cut inside the fmt chunk",
       {good.begin(), good.begin() + 30},
       "truncated: the 'fmt ' chunk"},
      {"data size beyond the file", hugeData, "truncated"},
      {"not RIFF", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "not a RIFF/WAVE file"},
      {"no data chunk", riff({chunk("fmt ", fmtBody(1, 1, 8000, 16))}), "no 'data' chunk"},
      {"no fmt chunk", riff({chunk("data", {0, 0})}), "no 'fmt ' chunk"},
      {"float samples", riff({chunk("fmt ", fmtBody(3, 1, 8000, 32)), chunk("data", {0, 0, 0, 0})}),
       "not integer PCM"},
      {"24-bit", riff({chunk("fmt ", fmtBody(1, 1, 8000, 24)), chunk("data", {0, 0, 0})}),
       "24 bits"},
      {"six channels", riff({chunk("fmt ", fmtBody(1, 6, 8000, 16)), chunk("data", {})}),
       "6 channels"},
      {"rate zero", riff({chunk("fmt ", fmtBody(1, 1, 0, 16)), chunk("data", {})}),
       "sample rate 0"},
  };
  const std::string path = testing::TempDir() + "bad_clip.wav";
  for (const Case& c : cases) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // clip loads them. Opening it again empties the file of the case before.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.file.data()), std::streamsize(c.file.size()));
    AudioClip clip;
    clip.name = "engine";
    clip.file = "sounds/bad_clip.wav";
    std::string error;
    // The resolver returns the temporary path whatever it is asked for, so the error has to name
    // the file really read and not clip.file.
    EXPECT_FALSE(clip.loadFiles([&](const std::string&) { return path; }, error)) << c.what;
    EXPECT_NE(error.find("clip 'engine'"), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(path), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  std::remove(path.c_str());
}

TEST(WavFile, MissingFileNamesTheFileAndTheClip) {
  AudioClip clip;
  clip.name = "horn";
  clip.file = "sounds/nowhere.wav";
  std::string error;
  // The resolver finds nothing, so there is no path to report and the error quotes the name as the
  // clip has it.
  EXPECT_FALSE(clip.loadFiles([](const std::string&) { return std::nullopt; }, error));
  EXPECT_NE(error.find("'sounds/nowhere.wav'"), std::string::npos) << error;
  EXPECT_NE(error.find("'horn'"), std::string::npos) << error;
}

}  // namespace
}  // namespace ws
