#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/renderer.h"

namespace ws {

// A simple CPU particle effect: particles leave the object's position in a cone about its
// forward (+Z), fly straight, and are drawn as camera-facing billboards. The same seed gives
// the same particles.
class ParticleSystem : public Renderer {
  WS_TYPE(ParticleSystem, Renderer)
  // Bounds of what a scene may ask: every particle is simulated and drawn each frame.
  static constexpr int kMaxParticles = 100000;
  static constexpr float kMaxRate = 100000;  // per second
  struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    float age = 0;
    float lifetime = 1;
  };

  bool playOnAwake = true;
  bool emissionEnabled = true;
  float emissionRate = 10;  // particles per second
  Color startColor{1, 1, 1, 1};
  float startSize = 1;
  float startLifetime = 5;  // seconds
  float startSpeed = 5;     // units per second
  float coneAngle = 25;     // half angle of the emission cone, degrees
  float gravityModifier = 0;
  int maxParticles = 1000;
  int randomSeed = 1;

  bool isPlaying() const { return playing_; }
  void setPlaying(bool playing);
  void Play();
  // Stops emitting; particles in flight live out their lifetime.
  void Stop();
  void Clear() { particles_.clear(); }

  // Advances the simulation by `dt` seconds; called every frame by Update.
  void simulate(float dt);
  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Colour of a particle now: startColor fading out over its life.
  Color colorOf(const Particle& p) const;

  void Awake() override;
  void Update() override;
  Bounds bounds() const override;

 private:
  void emit();
  std::vector<Particle> particles_;
  Random random_;
  double emitDebt_ = 0;
  bool playing_ = false;
  bool awake_ = false;
  std::optional<bool> playingBeforeAwake_;  // a scene's isPlaying wins over playOnAwake
};

}  // namespace ws
