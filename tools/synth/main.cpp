// Writes the game's sounds as 16-bit mono WAV files: synth OUTPUT_FOLDER
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/audio/wav_file.h"
#include "sounds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  // An error here is not reported at once; a missing folder shows up when the first file cannot be
  // opened.
  std::filesystem::create_directories(folder, ec);
  for (const synth::Sound& sound : synth::makeSounds()) {
    const auto bytes = ws::encodeWav(synth::toPcm(sound.signal), 1, synth::kRate);
    const std::filesystem::path path = folder / sound.file;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A stream that failed to open stays failed through the write, so this one test covers both.
    // The run stops at the first failure and leaves the files already written.
    if (!out) {
      std::fprintf(stderr, "synth: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%-18s %5.2f s%s\n", sound.file.c_str(), double(sound.signal.size()) / synth::kRate,
                sound.loops ? "  loop" : "");
  }
  return 0;
}
