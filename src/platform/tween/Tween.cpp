/*
 * Implements the handle through which callers set up, steer and query a tween whose data lives in
 * a TweenSystem. Each call resolves the system, then the slot and generation, to a TweenData
 * pointer that is used only within that call. When this gives null, settings and controls do
 * nothing and queries return a default. Settings that need more than a write to the data, such as
 * SetTarget and From, continue in the TweenSystem.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <memory>

#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace fs {
namespace {

Vector4 FromQuat(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

void Warn(const TweenData& d, const char* what) {
  Log::Warning(std::string(TweenKindName(d.kind)) + " tween: " + what);
}

}  // namespace

TweenSystem* Tween::System() const { return _system ? TweenSystem::Find(_system) : nullptr; }

// A non-null result also proves that System() is non-null, which the methods below rely on when
// they use System() unchecked.
TweenData* Tween::Data() const {
  TweenSystem* s = System();
  return s ? s->Resolve(_slot, _generation) : nullptr;
}

// ---- settings

Tween Tween::SetEase(Ease ease) const { return SetEase(ease, kEaseDefault, kEaseDefault); }

Tween Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) const {
  if (TweenData* d = Data()) {
    // All three are overwritten, so SetEase(ease) alone also resets an earlier overshoot or period
    // to the NaN default.
    d->ease = ease;
    d->overshoot = overshootOrAmplitude;
    d->period = period;
  }
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  if (TweenData* d = Data()) {
    if (d->Has(kChild)) {
      Warn(*d, "loops cannot change once it is in a sequence");
      return *this;
    }
    // -5 is stored as -1, 0 as 1 and 3 as 3, so the count is never 0.
    d->loops = loops < 0 ? -1 : std::max(loops, 1);
    d->loopType = type;
  }
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  if (TweenData* d = Data()) {
    if (d->Has(kChild)) {
      Warn(*d, "the delay cannot change once it is in a sequence");
      return *this;
    }
    d->delay = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
  }
  return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
  if (TweenData* d = Data()) d->Set(kUnscaled, unscaled);
  return *this;
}

Tween Tween::SetRelative(bool relative) const {
  if (TweenData* d = Data()) d->Set(kRelative, relative);
  return *this;
}

Tween Tween::SetSnapping(bool snapping) const {
  if (TweenData* d = Data()) d->Set(kSnapping, snapping);
  return *this;
}

Tween Tween::SetTarget(const Object* target) const {
  TweenData* d = Data();
  if (!d || !target) return *this;
  // A target is accepted once and the first one stays; a null one was already ignored above
  // without a warning.
  if (d->Has(kHasTarget)) {
    Warn(*d, "it has its target already; SetTarget ignored");
    return *this;
  }
  System()->SetTarget(*d, *target);
  return *this;
}

Tween Tween::From(float value) const {
  TweenData* d = Data();
  if (!d) return *this;
  if (d->type == TweenValueType::Rotation) {
    Warn(*d, "a rotation cannot start from a single number; From ignored");
    return *this;
  }
  d->start = Vector4(value);
  System()->ApplyFrom(*d);
  return *this;
}

Tween Tween::From(const Vector2& value) const { return From(Vector4(value, 0.f, 0.f)); }

Tween Tween::From(const Vector3& value) const {
  TweenData* d = Data();
  if (!d) return *this;
  // For a rotation the three numbers are Euler angles, stored as a quaternion in x, y, z, w order;
  // other types keep them with a fourth value of 0.
  d->start = d->type == TweenValueType::Rotation ? FromQuat(Math::Euler(value)) : Vector4(value, 0.f);
  System()->ApplyFrom(*d);
  return *this;
}

Tween Tween::From(const Vector4& value) const {
  TweenData* d = Data();
  if (!d) return *this;
  d->start = value;
  System()->ApplyFrom(*d);
  return *this;
}

Tween Tween::From(const Quaternion& value) const {
  TweenData* d = Data();
  if (!d) return *this;
  // Rotations store the quaternion as it is and kEuler tweens store its angles; for the others
  // start is left unchanged.
  if (d->type == TweenValueType::Rotation)
    d->start = FromQuat(value);
  else if (d->Has(kEuler))
    d->start = Vector4(Math::EulerAngles(value), 0.f);
  else {
    Warn(*d, "only rotations start from a quaternion; From ignored");
    return *this;
  }
  System()->ApplyFrom(*d);
  return *this;
}

// ---- callbacks

Tween Tween::OnUpdate(std::function<void()> fn) const {
  if (TweenData* d = Data()) {
    TweenExtra& x = d->Extra();
    x.onUpdate = fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr;
    // Computed from both callbacks, so clearing one keeps the flag while the other is set.
    d->Set(kCallbacks, x.onUpdate || x.onComplete);
  }
  return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
  if (TweenData* d = Data()) {
    TweenExtra& x = d->Extra();
    x.onComplete = fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr;
    d->Set(kCallbacks, x.onUpdate || x.onComplete);
  }
  return *this;
}

// ---- control

void Tween::Kill(bool complete) const {
  TweenData* d = Data();
  if (!d) return;
  TweenSystem* s = System();
  // Completion is given this tween's own data, while a silent kill goes to what Root returns for
  // it.
  if (complete)
    s->Complete(*d);
  else
    s->KillSilently(s->Root(*d));
}

void Tween::Complete() const { Kill(true); }

// ---- state

bool Tween::active() const { return Data() != nullptr; }

TweenKind Tween::kind() const {
  TweenData* d = Data();
  return d ? d->kind : TweenKind::Value;
}

float Tween::duration() const {
  TweenData* d = Data();
  return d ? d->duration : 0.f;
}

// 0 is the answer both before the start and for a dead handle; active() tells these apart.
float Tween::elapsed() const {
  TweenData* d = Data();
  return d && d->Has(kStarted) ? d->position : 0.f;
}

int64_t Tween::completedLoops() const {
  TweenData* d = Data();
  return d ? d->loop : 0;
}

}  // namespace fs
