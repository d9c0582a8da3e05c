#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"

namespace ws {

// A sound held in memory as 16-bit PCM: read from a WAV file named in a scene, or made by
// code. Immutable once made, so the audio device uploads it once.
class AudioClip : public Asset {
  WS_TYPE(AudioClip, Asset)
  std::string file;  // relative to the scene's folder, then assets/

  // Interleaved samples, `channels` per frame; null when channels is not 1 or 2 or the rate
  // is not positive.
  static std::shared_ptr<AudioClip> create(std::string name, std::vector<int16_t> samples,
                                           int channels, int frequency);

  bool loadFiles(const FileResolver& resolve, std::string& error) override;
  // Reads a WAV file from a path on disk; the reason names the file.
  bool loadWav(const std::string& path, std::string& error);

  float length() const;  // seconds
  int samples() const;   // frames: samples per channel
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  const std::vector<int16_t>& data() const { return data_; }

 private:
  std::vector<int16_t> data_;
  int channels_ = 1;
  int frequency_ = 44100;
};

}  // namespace ws
