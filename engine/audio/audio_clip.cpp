/*
 * Fills a clip with interleaved 16-bit samples, either handed over by code or decoded from a WAV
 * file. loadFiles resolves the named file and passes its path to loadWav; frame count and length
 * are then computed from the stored samples, channels and rate.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/wav_file.h"
#include "engine/core/file_read.h"
#include "engine/core/reflection.h"

namespace ws {

namespace {
// Ten minutes of stereo at 48 kHz; longer files are not sound effects.
constexpr std::size_t kMaxSoundFileBytes = 128u << 20;
}  // namespace

WS_REFLECT(AudioClip, t) {
  t.field("file", &AudioClip::file)
      .readOnly("length", &AudioClip::length)
      .readOnly("samples", &AudioClip::samples)
      .readOnly("frequency", &AudioClip::frequency)
      .readOnly("channels", &AudioClip::channels);
}

std::shared_ptr<AudioClip> AudioClip::create(std::string name, std::vector<int16_t> samples,
                                             int channels, int frequency) {
  // Checked before anything is built, since the channel count and the rate both serve as divisors
  // later. Five stereo samples are cut to 5 / 2 * 2 = 4, dropping the half frame.
  if ((channels != 1 && channels != 2) || frequency <= 0) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->data_ = std::move(samples);
  clip->data_.resize(clip->data_.size() / channels * channels);  // whole frames only
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  return clip;
}

bool AudioClip::loadFiles(const FileResolver& resolve, std::string& error) {
  if (file.empty()) {
    error = "clip '" + name + "' names no \"file\"";
    return false;
  }
  const auto path = resolve(file);
  if (!path) {
    error = "sound file '" + file + "' of clip '" + name + "' was not found";
    return false;
  }
  if (loadWav(*path, error)) return true;
  // Adds the clip's name in front of loadWav's reason, which already names the sound file.
  error = "clip '" + name + "': " + error;
  return false;
}

bool AudioClip::loadWav(const std::string& path, std::string& error) {
  std::string bytes;
  if (!readRegularFile(path, kMaxSoundFileBytes, bytes, error)) {
    error = "sound file " + error;
    return false;
  }
  // Decoding goes into a local, so a failed read or decode leaves the clip's earlier sound in
  // place.
  PcmData pcm;
  std::string reason;
  if (!decodeWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), pcm, reason)) {
    error = "sound file '" + path + "': " + reason;
    return false;
  }
  data_ = std::move(pcm.samples);
  channels_ = pcm.channels;
  frequency_ = pcm.frequency;
  return true;
}

int AudioClip::samples() const { return int(data_.size() / std::size_t(channels_)); }

// Divides in double before narrowing: 22050 frames at 44100 Hz give 0.5 seconds.
float AudioClip::length() const { return float(double(samples()) / frequency_); }

}  // namespace ws
