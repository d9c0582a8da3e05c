#pragma once
// The few signal tools the game's sounds are made of. Signals are mono floats at kRate.
#include <cstdint>
#include <functional>
#include <vector>

namespace synth {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<float>;

// A fixed-seed source of white noise in -1..1, the same on every machine.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float next();
  double uniform(double lo, double hi);

 private:
  uint32_t state_;
};

Signal silence(double seconds);
Signal noise(double seconds, uint32_t seed);
double timeOf(std::size_t sample);

// One-pole filters. `loop` runs the filter round the signal twice so that its end flows
// into its start, which keeps a loop seamless.
void lowpass(Signal& s, double cutoffHz, bool loop);
void highpass(Signal& s, double cutoffHz, bool loop);

// Adds `voice(t)` for every sample, t in seconds from the signal's start.
void add(Signal& s, const std::function<double(double t)>& voice, float gain = 1);
// Adds a harmonic tone whose fundamental follows `frequency(t)`, with `harmonics` partials
// of amplitude 1/k^tilt and fixed random phases.
void addTone(Signal& s, const std::function<double(double t)>& frequency, int harmonics,
             double tilt, float gain, uint32_t seed);
// Multiplies by `envelope(t)`.
void shape(Signal& s, const std::function<double(double t)>& envelope);
// Mixes `other` in at `at` seconds, wrapping past the end when `wrap` (for loops).
void mixAt(Signal& s, const Signal& other, double at, float gain, bool wrap);
void fade(Signal& s, double inSeconds, double outSeconds);
void normalize(Signal& s, float peak);

std::vector<int16_t> toPcm(const Signal& s);

}  // namespace synth
