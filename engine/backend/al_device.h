#pragma once
#include <memory>
#include <string>

namespace ws {

class AudioDevice;
class Engine;

// Opens an OpenAL output: `deviceName` null for the system's default. Null, with a reason,
// when there is none (no sound card, as in CI).
std::unique_ptr<AudioDevice> openAlDevice(const char* deviceName, std::string& error);

// Gives the engine's audio system the best sound output there is: the default OpenAL output,
// else the silent device (logged once). True when real sound is on; false, with the reason,
// when it fell back to silence. The game runs the same either way.
bool installAudioDevice(Engine& engine, std::string& error);
bool installAudioDevice(Engine& engine, const char* deviceName, std::string& error);

}  // namespace ws
