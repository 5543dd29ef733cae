/*
 * Simulates the particles of one emitter on the CPU and hands the renderer plain state to read.
 * Play resets the cycle; each Update then passes the frame's delta to Simulate, which ages and
 * moves particles, drops the old ones, emits new ones from the rate and the bursts, and runs the
 * stop action last. Awake has to seed the generator before the first Emit, because every random
 * direction is drawn from it.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"
#include "platform/render/RenderScene.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

FS_ENUM(fs::ParticleStopAction, {"None", fs::ParticleStopAction::None}, {"Disable", fs::ParticleStopAction::Disable},
        {"Destroy", fs::ParticleStopAction::Destroy});

namespace fs {

FS_RECORD(ParticleBurst) { type.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count); }

FS_COMPONENT(ParticleSystem) {
  type.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("spread", &ParticleSystem::spread)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("useColorOverLifetime", &ParticleSystem::useColorOverLifetime)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("useSizeOverLifetime", &ParticleSystem::useSizeOverLifetime)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("stopAction", &ParticleSystem::stopAction)
      .Operation("Play", &ParticleSystem::Play)
      .Operation("Stop", &ParticleSystem::Stop);
}

namespace {
constexpr float kGravity = 9.81f;
constexpr float kPi = Math::Pi;
}  // namespace

float ParticleSystem::Random01() {
  // xorshift32: cheap, and deterministic per emitter.
  _rng ^= _rng << 13;
  _rng ^= _rng >> 17;
  _rng ^= _rng << 5;
  // The top 24 bits fit a float exactly, so the result covers 0 up to but not including 1 and
  // cannot round up to 1.
  return float(_rng >> 8) / float(1u << 24);
}

void ParticleSystem::Awake() {
  _rng = 0x9e3779b9u ^ static_cast<uint32_t>(gameObject().GetInstanceID() * 2654435761u);
  // Xorshift maps zero to zero, so a zero seed would give the same direction to every particle.
  if (_rng == 0) _rng = 1;
}

void ParticleSystem::OnEnable() {
  world().GetModule<RenderScene>().AddParticles(this);
  // Switching an effect off and on again restarts it.
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  if (RenderScene* scene = world().FindModule<RenderScene>()) scene->RemoveParticles(this);
  // Unlike Stop, this drops the live particles at once, so nothing old reappears when the effect
  // is enabled again.
  _playing = false;
  _particles.clear();
}

// Particles from an earlier run stay alive; only the cycle state starts over. Clearing `_ended`
// lets the stop action run again at the end of this run.
void ParticleSystem::Play() {
  _playing = true;
  _played = true;
  _ended = false;
  _time = 0.f;
  _emitCarry = 0.f;
  _nextBurst = 0;
}

void ParticleSystem::Stop() { _playing = false; }

void ParticleSystem::Clear() { _particles.clear(); }

// Works whether or not the system is playing. Particles beyond `maxParticles` are dropped, not
// owed for later, and a count of zero or less adds nothing.
void ParticleSystem::Emit(int count) {
  const Transform& t = transform();
  Vector3 origin = t.position();
  Quaternion rot = t.rotation();
  // Bands of equal height on a unit sphere have equal area, so drawing z evenly between this
  // cosine and 1 fills the cone evenly. A spread of 0 sends each particle straight forward, 90
  // fills a half sphere and 180 the whole one.
  float cosSpread = std::cos(Math::Clamp(spread, 0.f, 180.f) * Math::Deg2Rad);
  for (int i = 0; i < count && int(_particles.size()) < std::max(0, maxParticles); ++i) {
    // A direction uniformly inside the cone around +Z.
    float z = 1.f - Random01() * (1.f - cosSpread);
    float a = 2.f * kPi * Random01();
    float r = std::sqrt(std::max(0.f, 1.f - z * z));
    Vector3 dir = Math::Rotate(rot, Vector3{r * std::cos(a), r * std::sin(a), z});
    Particle p;
    p.position = origin;
    p.velocity = dir * startSpeed;
    p.lifetime = std::max(0.01f, startLifetime);
    p.size = startSize;
    p.color = startColor;
    _particles.push_back(p);
  }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float seconds) {
  // Written as a negated test so that NaN is refused along with zero and negative steps.
  if (!(seconds > 0.f)) return;
  // Age and move the live particles; the dead ones leave.
  Vector3 gravity{0.f, -kGravity * gravityModifier * seconds, 0.f};
  for (Particle& p : _particles) {
    p.age += seconds;
    p.velocity += gravity;
    p.position += p.velocity * seconds;
  }
  // Removal comes before emission so that the freed places count towards `maxParticles` in this
  // same step.
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

  if (_playing) {
    float cycle = std::max(0.01f, duration);
    _time += seconds;
    _emitCarry += std::max(0.f, emissionRate) * seconds;
    // Whole particles are emitted and the fraction is kept. At a rate of 10 and steps of 0.016 s
    // the carry grows by 0.16, reaches 1.12 on the seventh step, emits one particle and keeps
    // 0.12.
    int owed = static_cast<int>(_emitCarry);
    _emitCarry -= float(owed);
    Emit(owed);
    // The index only moves forward, so `bursts` needs to be in order of time: an entry waits until
    // those before it have fired.
    for (; _nextBurst < bursts.size() && bursts[_nextBurst].time <= _time; ++_nextBurst) Emit(bursts[_nextBurst].count);
    if (_time >= cycle) {
      if (looping) {
        // Keeps the overshoot so the cycle does not drift: with a duration of 5, a time of 5.02
        // goes on from 0.02. A burst at time 0 then fires on the next step.
        _time = std::fmod(_time, cycle);
        _nextBurst = 0;
      } else {
        _playing = false;
      }
    }
  }
  // `_played` keeps an effect that never started from counting as finished, and `_ended` limits
  // the action to once per Play. Emission has already run, so particles born in this step still
  // hold it back.
  if (_played && !_ended && !IsAlive()) {
    _ended = true;
    if (stopAction == ParticleStopAction::Destroy)
      world().Destroy(&gameObject());
    else if (stopAction == ParticleStopAction::Disable)
      gameObject().SetActive(false);
  }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  if (!useColorOverLifetime) return p.color;
  // The gradient is read at the share of life used up: an age of 0.5 with a lifetime of 2 reads it
  // at 0.25.
  Color g = colorOverLifetime.Evaluate(p.lifetime > 0.f ? p.age / p.lifetime : 1.f);
  return {p.color.r * g.r, p.color.g * g.g, p.color.b * g.b, p.color.a * g.a};
}

float ParticleSystem::SizeOf(const Particle& p) const {
  // A curve without keys leaves the size unscaled.
  if (!useSizeOverLifetime || sizeOverLifetime.keys.empty()) return p.size;
  return p.size * sizeOverLifetime.Evaluate(p.lifetime > 0.f ? p.age / p.lifetime : 1.f);
}

}  // namespace fs
