#include "engine/backend/al_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/core/engine.h"

namespace ws {

namespace {

// The game is left-handed with +Z ahead; OpenAL is right-handed with -Z ahead. Flipping Z
// maps one onto the other for points and directions alike.
void toAl(const Vec3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

class OpenAlDevice final : public AudioDevice {
 public:
  OpenAlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  }
  ~OpenAlDevice() override {
    makeCurrent();
    for (ALuint v : voices_) alDeleteSources(1, &v);
    for (ALuint b : buffers_) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  std::string name() const override {
    const ALCchar* text = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    return std::string("OpenAL: ") + (text ? text : "?");
  }

  AudioHandle createBuffer(const AudioClip& clip) override {
    makeCurrent();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto& data = clip.data();
    alBufferData(buffer, format, data.data(), ALsizei(data.size() * sizeof(int16_t)),
                 clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      return 0;
    }
    buffers_.insert(buffer);
    return buffer;
  }

  void destroyBuffer(AudioHandle buffer) override {
    makeCurrent();
    if (!buffers_.erase(buffer)) return;
    const ALuint b = buffer;
    alDeleteBuffers(1, &b);
  }

  AudioHandle createVoice() override {
    makeCurrent();
    alGetError();
    ALuint voice = 0;
    alGenSources(1, &voice);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of hardware or mixer voices
    voices_.insert(voice);
    return voice;
  }

  void destroyVoice(AudioHandle voice) override {
    makeCurrent();
    if (!voices_.erase(voice)) return;
    const ALuint v = voice;
    alSourceStop(v);
    alDeleteSources(1, &v);
  }

  void setBuffer(AudioHandle voice, AudioHandle buffer) override {
    if (!known(voice)) return;
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, buffers_.count(buffer) ? ALint(buffer) : 0);
  }

  void start(AudioHandle voice, float offset) override {
    if (!known(voice)) return;
    // Rewound, a source takes the offset on its next play.
    alSourceRewind(voice);
    alSourcef(voice, AL_SEC_OFFSET, offset);
    alSourcePlay(voice);
  }
  void pause(AudioHandle voice) override {
    if (known(voice)) alSourcePause(voice);
  }
  void resume(AudioHandle voice) override {
    if (known(voice)) alSourcePlay(voice);
  }
  void stop(AudioHandle voice) override {
    if (known(voice)) alSourceStop(voice);
  }
  void setGain(AudioHandle voice, float gain) override {
    if (known(voice)) alSourcef(voice, AL_GAIN, gain);
  }
  void setPitch(AudioHandle voice, float pitch) override {
    if (known(voice)) alSourcef(voice, AL_PITCH, pitch);
  }
  void setLooping(AudioHandle voice, bool looping) override {
    if (known(voice)) alSourcei(voice, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
  }

  void setPlacement(AudioHandle voice, const VoicePlacement& p) override {
    if (!known(voice)) return;
    ALfloat position[3];
    toAl(p.position, position);
    // A 2D voice rides on the listener, so it is never panned or faded.
    alSourcei(voice, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
    alSourcefv(voice, AL_POSITION, position);
    alSourcef(voice, AL_ROLLOFF_FACTOR, p.spatial ? 1.0f : 0.0f);
    alSourcef(voice, AL_REFERENCE_DISTANCE, p.minDistance);
    alSourcef(voice, AL_MAX_DISTANCE, p.maxDistance);
  }

  void setListener(const Vec3& position, const Vec3& forward, const Vec3& up) override {
    ALfloat p[3];
    ALfloat orientation[6];
    makeCurrent();
    toAl(position, p);
    toAl(forward, orientation);
    toAl(up, orientation + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
  }

  void setMasterGain(float gain) override {
    makeCurrent();
    alListenerf(AL_GAIN, gain);
  }
  float masterGain() const override {
    makeCurrent();
    ALfloat gain = 1;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
  }

  VoiceStatus status(AudioHandle voice) const override {
    VoiceStatus s;
    if (!known(voice)) return s;
    ALint state = AL_STOPPED, buffer = 0, looping = 0, relative = 0;
    ALfloat position[3] = {0, 0, 0};
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    alGetSourcei(voice, AL_BUFFER, &buffer);
    alGetSourcei(voice, AL_LOOPING, &looping);
    alGetSourcei(voice, AL_SOURCE_RELATIVE, &relative);
    alGetSourcef(voice, AL_GAIN, &s.gain);
    alGetSourcef(voice, AL_PITCH, &s.pitch);
    alGetSourcef(voice, AL_REFERENCE_DISTANCE, &s.placement.minDistance);
    alGetSourcef(voice, AL_MAX_DISTANCE, &s.placement.maxDistance);
    alGetSourcefv(voice, AL_POSITION, position);
    s.state = state == AL_PLAYING  ? VoiceState::Playing
              : state == AL_PAUSED ? VoiceState::Paused
                                   : VoiceState::Stopped;
    s.hasBuffer = buffer != 0;
    s.looping = looping == AL_TRUE;
    s.placement.spatial = relative != AL_TRUE;
    s.placement.position = Vec3(position[0], position[1], -position[2]);
    return s;
  }

  int voiceCount() const override { return int(voices_.size()); }

 private:
  // Every call makes this device's context current first: OpenAL has one current context
  // per process, and a second engine (as in tests) may have moved it.
  void makeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
  }
  bool known(AudioHandle voice) const {
    makeCurrent();
    return voices_.count(voice) != 0;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::unordered_set<ALuint> voices_;
  std::unordered_set<ALuint> buffers_;
};

// Opening an output makes OpenAL Soft and the sound libraries under it print their own
// probing errors; without a sound card that is a dozen lines before the game's one. While
// the device opens they are kept off the terminal, unless someone asked for OpenAL's own log.
class QuietProbe {
 public:
  QuietProbe() {
    if (std::getenv("ALSOFT_LOGLEVEL")) return;
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    saved_ = dup(STDERR_FILENO);
    if (saved_ >= 0) dup2(null, STDERR_FILENO);
    close(null);
  }
  ~QuietProbe() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietProbe(const QuietProbe&) = delete;
  QuietProbe& operator=(const QuietProbe&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

std::unique_ptr<AudioDevice> openAlDevice(const char* deviceName, std::string& error) {
  QuietProbe quiet;
  ALCdevice* device = alcOpenDevice(deviceName);
  if (!device) {
    error = deviceName ? "OpenAL could not open the output '" + std::string(deviceName) + "'"
                       : "OpenAL found no sound output";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    error = "OpenAL could not make a context on its output";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenAlDevice>(device, context);
}

bool installAudioDevice(Engine& engine, std::string& error) {
  return installAudioDevice(engine, nullptr, error);
}

bool installAudioDevice(Engine& engine, const char* deviceName, std::string& error) {
  AudioSystem& audio = engine.require<AudioSystem>();
  // Headless, which device was found is kept out of the game's log, so that a scenario gives
  // the same log on a machine with a sound card and on one without.
  if (auto device = openAlDevice(deviceName, error)) {
    if (!engine.headless) engine.log().info("Sound: " + device->name());
    audio.setDevice(std::move(device));
    return true;
  }
  if (engine.headless)
    std::fprintf(stderr, "Sound is silent: %s\n", error.c_str());
  else
    engine.log().once("audio:silent", "Sound is silent: " + error);
  audio.setDevice(std::make_unique<SilentAudioDevice>());
  return false;
}

}  // namespace ws
