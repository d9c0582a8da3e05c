/*
 * Simulates particles on the CPU. Each frame Update passes the frame time to simulate, which ages
 * and moves the live particles, removes the expired ones and then emits new ones from a fractional
 * debt. Play and Stop only switch emission, so particles in flight go on after Stop. Awake seeds
 * the random generator and settles whether the system starts playing.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(ParticleSystem, t) {
  t.property("isPlaying", &ParticleSystem::isPlaying, &ParticleSystem::setPlaying)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("emissionEnabled", &ParticleSystem::emissionEnabled)
      .field("emissionRate", &ParticleSystem::emissionRate)
      .range(0, ParticleSystem::kMaxRate)
      .field("startColor", &ParticleSystem::startColor)
      .field("startSize", &ParticleSystem::startSize)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("coneAngle", &ParticleSystem::coneAngle)
      .field("gravityModifier", &ParticleSystem::gravityModifier)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .range(0, ParticleSystem::kMaxParticles)
      .field("randomSeed", &ParticleSystem::randomSeed)
      .readOnly("particleCount", &ParticleSystem::particleCount)
      .method("Play", &ParticleSystem::Play)
      .method("Stop", &ParticleSystem::Stop)
      .method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Awake() {
  random_.seed(static_cast<uint32_t>(randomSeed));
  awake_ = true;
  if (playingBeforeAwake_ ? *playingBeforeAwake_ : playOnAwake) Play();
  playingBeforeAwake_.reset();
}

// A value set before Awake is remembered, since playOnAwake would otherwise override a scene's
// isPlaying of false.
void ParticleSystem::setPlaying(bool playing) {
  if (!awake_) playingBeforeAwake_ = playing;
  if (playing)
    Play();
  else
    Stop();
}

// The debt is cleared only when starting from a stop, so calling Play on a playing system does not
// lose the fraction owed.
void ParticleSystem::Play() {
  if (!playing_) emitDebt_ = 0;
  playing_ = true;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Update() { simulate(engine().time().deltaTime); }

// When full it returns before drawing random numbers, so the refused particle does not advance the
// sequence.
void ParticleSystem::emit() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  const float yaw = random_.range(0.0f, 360.0f);
  // The square root spreads directions evenly over the cone instead of crowding its axis: a random
  // 0.25 with a coneAngle of 25 gives a tilt of 12.5 degrees.
  const float tilt = coneAngle * std::sqrt(random_.value());
  const Vec3 local = fromEuler(Vec3(0, yaw, 0)) * (fromEuler(Vec3(tilt, 0, 0)) * Vec3(0, 0, 1));
  Particle p;
  p.position = transform().position();
  p.velocity = transform().rotation() * local * startSpeed;
  // The floor keeps the division by lifetime in colorOf away from zero.
  p.lifetime = std::max(1e-3f, startLifetime);
  particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  const Vec3 gravity(0, -9.81f * gravityModifier, 0);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before emission, so their places under maxParticles are free in the same
  // step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_ || !emissionEnabled || emissionRate <= 0) return;
  // Carries fractions between frames: at a rate of 10 and a dt of 0.25 the debt is 2.5, so two
  // particles leave and 0.5 stays.
  emitDebt_ += static_cast<double>(emissionRate) * dt;
  // Guards against a huge burst after a long pause.
  emitDebt_ = std::min(emitDebt_, static_cast<double>(std::max(0, maxParticles)));
  while (emitDebt_ >= 1.0) {
    emitDebt_ -= 1.0;
    emit();
  }
}

// Alpha falls linearly: at age 1 of a lifetime of 5, startColor's alpha is multiplied by 0.8.
Color ParticleSystem::colorOf(const Particle& p) const {
  Color c = startColor;
  c.a *= clamp01(1.0f - p.age / p.lifetime);
  return c;
}

// The box around the particle centres, widened by half of startSize; with no particles, a box of
// that half size at the object's position.
Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return {transform().position(), Vec3(startSize * 0.5f)};
  Vec3 lo = particles_.front().position, hi = lo;
  for (const Particle& p : particles_) {
    lo = glm::min(lo, p.position);
    hi = glm::max(hi, p.position);
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vec3(startSize * 0.5f)};
}

}  // namespace ws
