#include "sounds.h"

#include <cmath>

namespace synth {

namespace {

// A loop's tones use whole cycles of its length, and its filters run round it (see dsp.h).

// Diesel idle at 30 firings a second; the game raises it with the source's pitch.
Signal engineLoop() {
  Signal s = silence(1.0);
  addTone(
      s, [](double) { return 30.0; }, 14, 0.8, 0.5f, 11);
  Signal rumble = noise(1.0, 12);
  lowpass(rumble, 500, true);
  shape(rumble, [](double t) { return std::pow(0.5 + 0.5 * std::cos(2 * kPi * 30 * t), 4); });
  mixAt(s, rumble, 0, 2.5f, true);
  shape(s, [](double t) { return 1 + 0.25 * std::sin(2 * kPi * 15 * t); });  // uneven firing
  lowpass(s, 2500, true);
  normalize(s, 0.7f);
  return s;
}

// An engine whose firing rate follows `rate(t)`, for the start and stop.
Signal runningEngine(double seconds, const std::function<double(double)>& rate, uint32_t seed) {
  Signal s = silence(seconds);
  addTone(s, rate, 14, 0.8, 0.5f, seed);
  Signal rumble = noise(seconds, seed + 1);
  lowpass(rumble, 500, false);
  mixAt(s, rumble, 0, 0.8f, false);
  lowpass(s, 2500, false);
  return s;
}

// Starter cranking, the engine catching with a flare of revs, then settling to idle.
Signal engineStart() {
  const double catchAt = 0.55, length = 1.2;
  Signal s = silence(length);
  Signal starter = silence(catchAt + 0.05);
  addTone(
      starter, [](double t) { return 160 + 40 * t; }, 8, 1.0, 0.25f, 21);
  shape(starter, [](double t) { return 0.55 + 0.45 * std::sin(2 * kPi * 7 * t); });  // compressions
  fade(starter, 0.02, 0.05);
  mixAt(s, starter, 0, 1, false);
  Signal running = runningEngine(
      length - catchAt,
      [](double t) {
        return 30 + 22 * std::exp(-std::pow((t - 0.2) / 0.12, 2));  // flare, then idle
      },
      22);
  fade(running, 0.05, 0.0);
  mixAt(s, running, catchAt, 1, false);
  normalize(s, 0.7f);
  fade(s, 0.005, 0.03);
  return s;
}

// Revs dying away to a last shudder.
Signal engineStop() {
  const double length = 1.5;
  Signal s = runningEngine(
      length, [](double t) { return 30 * std::exp(-1.6 * t) + 4; }, 31);
  shape(s, [](double t) { return std::exp(-2.2 * t); });
  normalize(s, 0.7f);
  fade(s, 0.005, 0.3);
  return s;
}

// A decaying burst: a resonance at `hz` plus a little noise, `tau` seconds to fall by e.
Signal knock(double seconds, double hz, double tau, double noiseMix, uint32_t seed) {
  Signal s = noise(seconds, seed);
  highpass(s, hz * 0.5, false);
  for (float& v : s) v *= float(noiseMix);
  add(s, [hz](double t) { return std::sin(2 * kPi * hz * t); });
  shape(s, [tau](double t) { return std::exp(-t / tau); });
  fade(s, 0.0005, 0.002);
  return s;
}

Signal click() {
  Signal s = knock(0.06, 2600, 0.006, 0.6, 41);
  normalize(s, 0.6f);
  return s;
}

// Relay tick and tock, half a period apart: the source loops it while the indicator runs.
Signal indicator() {
  Signal s = silence(0.8);
  mixAt(s, knock(0.08, 1900, 0.008, 0.8, 51), 0.0, 1.0f, false);
  mixAt(s, knock(0.08, 1400, 0.008, 0.8, 52), 0.4, 0.8f, false);
  normalize(s, 0.6f);
  return s;
}

// A latch clack over the thud of the door against its seal.
Signal door() {
  Signal s = silence(0.7);
  Signal thud = knock(0.5, 85, 0.07, 0.0, 61);
  Signal body = noise(0.5, 62);
  lowpass(body, 300, false);
  shape(body, [](double t) { return std::exp(-t / 0.05); });
  mixAt(thud, body, 0, 3, false);
  mixAt(s, thud, 0.0, 1.0f, false);
  mixAt(s, knock(0.1, 1700, 0.01, 1.0, 63), 0.02, 0.4f, false);
  mixAt(s, knock(0.08, 2300, 0.006, 1.0, 64), 0.09, 0.15f, false);  // rattle
  normalize(s, 0.75f);
  fade(s, 0.0, 0.1);
  return s;
}

// Electric lift motor: a gear whine over the motor's hum.
Signal liftMotion() {
  Signal s = silence(1.0);
  addTone(
      s, [](double) { return 100.0; }, 10, 0.9, 0.4f, 71);
  add(
      s, [](double t) { return std::sin(2 * kPi * 740 * t); }, 0.08f);
  Signal hiss = noise(1.0, 72);
  highpass(hiss, 1500, true);
  mixAt(s, hiss, 0, 0.05f, true);
  shape(s, [](double t) { return 1 + 0.1 * std::sin(2 * kPi * 4 * t); });
  normalize(s, 0.6f);
  return s;
}

// The motor running down into a mechanical clunk at the end stop.
Signal liftStop() {
  Signal s = silence(0.5);
  Signal rundown = silence(0.2);
  addTone(
      rundown, [](double t) { return 100 - 300 * t; }, 10, 0.9, 0.4f, 81);
  fade(rundown, 0.0, 0.15);
  mixAt(s, rundown, 0, 1, false);
  mixAt(s, knock(0.4, 60, 0.06, 0.0, 82), 0.03, 1.2f, false);
  mixAt(s, knock(0.4, 420, 0.08, 0.3, 83), 0.03, 0.35f, false);
  mixAt(s, knock(0.3, 1130, 0.04, 0.0, 84), 0.03, 0.15f, false);
  normalize(s, 0.75f);
  fade(s, 0.003, 0.1);
  return s;
}

// Pump hum with the ripple of its pistons, and oil hissing through the valves.
Signal hydraulic() {
  Signal s = silence(1.0);
  addTone(
      s, [](double) { return 100.0; }, 12, 0.7, 0.35f, 91);
  shape(s, [](double t) { return 1 + 0.3 * std::sin(2 * kPi * 10 * t); });
  Signal hiss = noise(1.0, 92);
  highpass(hiss, 1800, true);
  lowpass(hiss, 5000, true);
  mixAt(s, hiss, 0, 0.25f, true);
  normalize(s, 0.6f);
  return s;
}

// Tyres on soft ground: a low, uneven rumble.
Signal rollSoil() {
  Signal s = noise(1.0, 101);
  lowpass(s, 220, true);
  lowpass(s, 220, true);
  shape(s, [](double t) {
    return 1 + 0.3 * std::sin(2 * kPi * 3 * t) + 0.15 * std::sin(2 * kPi * 7 * t);
  });
  normalize(s, 0.6f);
  return s;
}

// Tyres on gravel: hundreds of small stones crunching over the rumble.
Signal rollGravel() {
  Signal s = noise(1.0, 111);
  lowpass(s, 300, true);
  for (float& v : s) v *= 0.5f;
  Noise random(112);
  for (int i = 0; i < 350; ++i) {
    const double at = random.uniform(0, 1.0);
    Signal grain = knock(0.02, random.uniform(900, 3500), random.uniform(0.001, 0.004), 1.0,
                         113 + uint32_t(i));
    mixAt(s, grain, at, float(random.uniform(0.05, 0.3)), true);
  }
  normalize(s, 0.6f);
  return s;
}

// Wind over an open site, with a far-off machine hum under it.
Signal ambient() {
  Signal s = noise(4.0, 121);
  lowpass(s, 450, true);
  lowpass(s, 900, true);
  shape(s, [](double t) {
    return 0.7 + 0.3 * std::sin(2 * kPi * 0.25 * t) + 0.15 * std::sin(2 * kPi * 0.75 * t + 1);
  });
  Signal hum = silence(4.0);
  addTone(
      hum, [](double) { return 55.0; }, 6, 1.2, 0.02f, 122);
  mixAt(s, hum, 0, 1, true);
  normalize(s, 0.35f);  // a bed under everything else
  return s;
}

// Two-tone truck horn, held as long as the source loops it.
Signal horn() {
  Signal s = silence(0.5);
  addTone(
      s, [](double) { return 350.0; }, 9, 1.0, 0.4f, 131);
  addTone(
      s, [](double) { return 440.0; }, 9, 1.0, 0.4f, 132);
  lowpass(s, 3000, true);
  normalize(s, 0.6f);
  return s;
}

}  // namespace

std::vector<Sound> makeSounds() {
  return {
      {"engine_loop.wav", engineLoop(), true},
      {"engine_start.wav", engineStart(), false},
      {"engine_stop.wav", engineStop(), false},
      {"click.wav", click(), false},
      {"indicator.wav", indicator(), true},
      {"door.wav", door(), false},
      {"lift_motion.wav", liftMotion(), true},
      {"lift_stop.wav", liftStop(), false},
      {"hydraulic.wav", hydraulic(), true},
      {"roll_soil.wav", rollSoil(), true},
      {"roll_gravel.wav", rollGravel(), true},
      {"ambient.wav", ambient(), true},
      {"horn.wav", horn(), true},
  };
}

}  // namespace synth
