#pragma once
// ParticleSystem: an emitter of short-lived camera-facing quads (sparks, dust, confetti, auras).
// Simulated on game time in its own frame step (headless runs keep the same particle state), drawn
// by the renderer. Particles start at the emitter's position, fly inside a cone around its forward
// (+Z; `spread` degrees from it) at the start speed, fall with gravity, and fade through the colour
// over lifetime. With `looping` off it emits for `duration` seconds and then ends; the
// "Destroy" stop action destroys the object once the last particle is gone. Emission randomness
// comes from the emitter's own generator, never from the game's.
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace fs {

enum class ParticleStopAction { None, Disable, Destroy };

struct ParticleBurst {
  float time = 0.f;  // seconds into the cycle
  int count = 10;
};

struct Particle {
  Vector3 position{0.f};
  Vector3 velocity{0.f};
  float age = 0.f;
  float lifetime = 1.f;
  float size = 1.f;
  Color color = Color::White();  // start colour (the gradient multiplies it)
};

class ParticleSystem final : public Component {
 public:
  // ---- designer fields
  float duration = 5.f;
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 1.f;
  float startSpeed = 5.f;
  float startSize = 0.3f;
  Color startColor = Color::White();
  float gravityModifier = 0.f;  // times the world's gravity (9.81 down)
  float spread = 25.f;          // degrees around the forward axis
  float emissionRate = 10.f;    // particles per second
  std::vector<ParticleBurst> bursts;
  bool useColorOverLifetime = false;
  Gradient colorOverLifetime;
  bool useSizeOverLifetime = false;
  Curve sizeOverLifetime;  // factor over the normalised age 0..1
  int maxParticles = 1000;
  ParticleStopAction stopAction = ParticleStopAction::None;

  // ---- playing
  void Play();  // restarts the cycle
  void Stop();  // stops emitting; live particles finish
  void Clear();
  bool isPlaying() const { return _playing; }
  // Emitting, or particles still alive.
  bool IsAlive() const { return _playing || !_particles.empty(); }
  void Emit(int count);
  int particleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& particles() const { return _particles; }
  // Colour and size of a live particle now (over-lifetime modules applied).
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  // ---- tweenable / game access
  void SetStartColor(const Color& c) { startColor = c; }

  // ---- life cycle
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Advances by `seconds` of game time (the frame step calls it with the frame's delta).
  void Simulate(float seconds);

 private:
  float Random01();

  std::vector<Particle> _particles;
  float _time = 0.f;       // seconds into the current cycle
  float _emitCarry = 0.f;  // fractional particles owed by the rate
  size_t _nextBurst = 0;
  uint32_t _rng = 0;
  bool _playing = false;
  bool _played = false;  // played at least once (the stop action waits for that)
  bool _ended = false;   // the stop action ran
};

}  // namespace fs
