/*
 * Builds and processes sounds as float buffers, mostly in place. Sources create or add samples,
 * filters and envelopes reshape them, and normalize and toPcm finish them. Callbacks for voices,
 * pitch and envelopes get their time in seconds from timeOf. Samples may go beyond 1 between
 * steps, since only toPcm clamps.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

float Noise::next() {
  // xorshift32: tiny and fully specified, unlike the standard distributions.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The state is never 0, so dividing maps 1..4294967295 onto about -1..1; the largest gives 2 - 1
  // = 1.
  return float(state_ / 2147483647.5 - 1.0);
}

double Noise::uniform(double lo, double hi) { return lo + (hi - lo) * (next() * 0.5 + 0.5); }

Signal silence(double seconds) { return Signal(std::size_t(std::lround(seconds * kRate)), 0.0f); }

Signal noise(double seconds, uint32_t seed) {
  Signal s = silence(seconds);
  Noise n(seed);
  for (float& v : s) v = n.next();
  return s;
}

double timeOf(std::size_t sample) { return double(sample) / kRate; }

namespace {
void onePole(Signal& s, double cutoffHz, bool loop, bool high) {
  if (s.empty()) return;
  // The share of the gap to the input closed on each sample: 500 Hz at 22050 samples a second
  // gives about 0.13.
  const double a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate);
  double state = 0;
  // A separate buffer lets the second pass read the original samples instead of filtered ones. The
  // first pass only serves to warm up the state.
  Signal out(s.size());
  for (int pass = loop ? 0 : 1; pass < 2; ++pass)
    for (std::size_t i = 0; i < s.size(); ++i) {
      state += a * (s[i] - state);
      out[i] = float(high ? s[i] - state : state);
    }
  s = std::move(out);
}
}  // namespace

void lowpass(Signal& s, double cutoffHz, bool loop) { onePole(s, cutoffHz, loop, false); }
void highpass(Signal& s, double cutoffHz, bool loop) { onePole(s, cutoffHz, loop, true); }

void add(Signal& s, const std::function<double(double)>& voice, float gain) {
  for (std::size_t i = 0; i < s.size(); ++i) s[i] += float(gain * voice(timeOf(i)));
}

void addTone(Signal& s, const std::function<double(double)>& frequency, int harmonics, double tilt,
             float gain, uint32_t seed) {
  Noise n(seed);
  // Partials count from 1, so entry 0 goes unused.
  std::vector<double> phase(std::size_t(harmonics) + 1);
  for (double& p : phase) p = n.uniform(0, 2 * kPi);
  double cycle = 0;  // fundamental phase in cycles, so a gliding pitch stays smooth
  for (std::size_t i = 0; i < s.size(); ++i) {
    double v = 0;
    for (int k = 1; k <= harmonics; ++k)
      v += std::sin(2 * kPi * k * cycle + phase[k]) / std::pow(k, tilt);
    s[i] += float(gain * v);
    cycle += frequency(timeOf(i)) / kRate;
  }
}

void shape(Signal& s, const std::function<double(double)>& envelope) {
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = float(s[i] * envelope(timeOf(i)));
}

void mixAt(Signal& s, const Signal& other, double at, float gain, bool wrap) {
  const std::size_t start = std::size_t(std::lround(at * kRate));
  for (std::size_t i = 0; i < other.size(); ++i) {
    std::size_t j = start + i;
    if (j >= s.size()) {
      if (!wrap || s.empty()) break;
      j %= s.size();
    }
    s[j] += gain * other[i];
  }
}

void fade(Signal& s, double inSeconds, double outSeconds) {
  const double n = double(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double head = inSeconds > 0 ? std::min(1.0, i / (inSeconds * kRate)) : 1.0;
    // The last sample has n - 1 - i = 0, so a fade-out ends in exact silence.
    const double tail = outSeconds > 0 ? std::min(1.0, (n - 1 - i) / (outSeconds * kRate)) : 1.0;
    s[i] = float(s[i] * head * tail);
  }
}

void normalize(Signal& s, float peak) {
  float most = 0;
  for (float v : s) most = std::max(most, std::fabs(v));
  // A silent signal has no peak to scale by and stays as it is.
  if (most > 0)
    for (float& v : s) v *= peak / most;
}

std::vector<int16_t> toPcm(const Signal& s) {
  std::vector<int16_t> out(s.size());
  for (std::size_t i = 0; i < s.size(); ++i)
    out[i] = int16_t(std::lround(std::clamp(s[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

}  // namespace synth
