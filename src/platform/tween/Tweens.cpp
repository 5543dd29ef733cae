/*
 * Turns typed requests such as a move, a punch or typed text into tween records held by the
 * current world's TweenSystem, which runs them later. The transform shortcuts share one helper
 * that makes the record, and then add the flags and numbers their motion needs; value and text
 * tweens supply closures instead. Nothing here moves a target: a shortcut only describes the
 * motion and returns a handle to it. Without a running world, creation gives an empty handle, and
 * kills and counts give 0.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/tween/TweenSystem.h"

namespace fs {
namespace {

// One bit per axis, so masks add up: 1 + 2 + 4 = 7 is all three.
constexpr uint8_t kX = 1, kY = 2, kZ = 4, kXYZ = 7;

// Keeps the x, y, z, w order that TweenValueType::Rotation lays down for the four floats.
Vector4 FromQuat(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// A tween on a transform, or null (logged) when the transform or the world is missing.
TweenData* OnTransform(Transform* t, TweenKind kind, Sink sink, Motion motion, const Vector4& given, float duration,
                       uint8_t axes = kXYZ, TweenValueType type = TweenValueType::Float3) {
  // Null is returned rather than a dummy record, so callers must test the pointer before they set
  // more fields.
  if (!t) {
    Log::Warning(std::string(TweenKindName(kind)) + " tween: no target transform; nothing to animate");
    return nullptr;
  }
  // System() has already logged the missing world, so no second message is needed.
  TweenSystem* s = Tweens::System();
  if (!s) return nullptr;
  // The record lives in the system's own storage, where making another tween can move it. Use the
  // returned pointer only to finish filling in this tween; what is kept afterwards is the handle,
  // which finds the record by slot and generation.
  TweenData& d = s->New(t, kind, duration);
  d.sink = sink;
  d.motion = motion;
  // What this vector means depends on the motion: a goal for Lerp and Slerp, angles for AxisAdd, a
  // size for Punch and Shake.
  d.change = given;
  d.axes = axes;
  d.type = type;
  return &d;
}

// A non-null record proves that a world was found, so the system can be dereferenced without
// another check.
Tween HandleOf(const TweenData* d) { return d ? Tweens::System()->HandleOf(*d) : Tween(); }

// The value type stays at its default, Float3, so the fourth component is mere padding.
Tween Move(Transform* t, Sink sink, TweenKind kind, const Vector3& to, uint8_t axes, float duration) {
  return HandleOf(OnTransform(t, kind, sink, Motion::Lerp, Vector4(to, 0.f), duration, axes));
}

Tween Rotation(Transform* t, Sink sink, TweenKind kind, const Vector3& euler, float duration, RotateMode mode) {
  TweenData* d;
  switch (mode) {
    // The angles stay three plain numbers, because a quaternion cannot hold whole turns: 0 to 720
    // passes through 360 at the midpoint instead of collapsing into no turn at all.
    case RotateMode::Beyond360:
      d = OnTransform(t, kind, sink, Motion::Lerp, Vector4(euler, 0.f), duration);
      if (d) d->Set(kEuler);
      break;
    case RotateMode::LocalAxisAdd:
    // Both modes store the raw angles as an amount to add, though the tween's value is a
    // quaternion; the flag alone tells whose axes they turn about.
    case RotateMode::WorldAxisAdd:
      d = OnTransform(t, kind, sink, Motion::AxisAdd, Vector4(euler, 0.f), duration, kXYZ, TweenValueType::Rotation);
      if (d) d->Set(kWorldAxes, mode == RotateMode::WorldAxisAdd);
      break;
    default:
      // Converting to a quaternion drops whole turns, so a goal of 370 degrees ends at the same
      // rotation as 10.
      d = OnTransform(t, kind, sink, Motion::Slerp, FromQuat(Math::Euler(euler)), duration, kXYZ,
                      TweenValueType::Rotation);
      break;
  }
  return HandleOf(d);
}

// Half swings of a punch: `vibrato` swings a second, at least one.
float HalfSwings(int vibrato, float duration) {
  // Each full swing counts as two halves: vibrato 10 over 0.5 seconds gives 2 * 10 * 0.5 = 10.
  // Vibrato 1 over 0.2 seconds gives 0.4, which rounds to 0 and is raised to 1. Negative input
  // counts as 0 and so also gives 1.
  return std::max(1.f, std::round(2.f * static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.f)));
}

Tween Punch(Transform* t, Sink sink, const Vector3& punch, float duration, int vibrato, float elasticity) {
  // A rotation is carried as a quaternion even though the punch itself is given as three numbers.
  TweenValueType type = sink == Sink::LocalRotation ? TweenValueType::Rotation : TweenValueType::Float3;
  TweenData* d = OnTransform(t, TweenKind::Punch, sink, Motion::Punch, Vector4(punch, 0.f), duration, kXYZ, type);
  // Reads the duration back from the record, not from the argument, because New replaces an
  // invalid one with 0 and the swing count must agree with the time the tween really takes.
  if (d) d->aux = Vector4(HalfSwings(vibrato, d->duration), std::clamp(elasticity, 0.f, 1.f), 0.f, 0.f);
  return HandleOf(d);
}

Tween Shake(Transform* t, Sink sink, float duration, const Vector3& strength, int vibrato, float randomness,
            bool fadeOut) {
  TweenValueType type = sink == Sink::LocalRotation ? TweenValueType::Rotation : TweenValueType::Float3;
  TweenData* d = OnTransform(t, TweenKind::Shake, sink, Motion::Shake, Vector4(strength, 0.f), duration, kXYZ, type);
  // Leaves early because the seed below needs the system, which a null record does not guarantee.
  if (!d) return {};
  // A shake has at least two jolts, even with vibrato 0 or a zero duration, where HalfSwings alone
  // would give 1.
  float jolts = std::max(2.f, HalfSwings(vibrato, d->duration));
  // The seed travels in a float, which holds whole numbers exactly up to 2^24 = 16777216. Wrapping
  // there keeps successive shakes on different seeds; without it, large neighbouring counts would
  // round to the same float.
  float seed = static_cast<float>(Tweens::System()->NextSeed() % 16777216u);
  d->aux = Vector4(jolts, randomness, seed, 0.f);
  d->Set(kFadeOut, fadeOut);
  return HandleOf(d);
}

Tween Jump(Transform* t, Sink sink, const Vector3& to, float power, int jumps, float duration) {
  TweenData* d = OnTransform(t, TweenKind::Jump, sink, Motion::Jump, Vector4(to, 0.f), duration);
  // Zero or negative jump counts are treated as 1; the landing point is already in the record, so
  // only height and count go here.
  if (d) d->aux = Vector4(power, static_cast<float>(std::max(jumps, 1)), 0.f, 0.f);
  return HandleOf(d);
}

Tween Path(Transform* t, Sink sink, std::vector<Vector3> points, float duration, bool closed) {
  TweenData* d = OnTransform(t, TweenKind::Path, sink, Motion::Path, Vector4(0.f), duration);
  if (!d) return {};
  // An empty path is logged but still makes a tween, so the caller gets a usable handle with the
  // requested duration.
  if (points.empty()) Log::Warning("Path tween on '" + t->name() + "': no points; it stays where it is");
  d->Extra().points = std::move(points);
  d->Set(kClosed, closed);
  return HandleOf(d);
}

}  // namespace

TweenSystem* Tweens::System() {
  // Looked up afresh on each call and not cached, so the shortcuts follow whichever world is
  // current.
  World* w = World::CurrentOrNull();
  if (!w) {
    Log::Warning("tweens: no world is running; nothing to animate");
    return nullptr;
  }
  return &w->GetModule<TweenSystem>();
}

// ---- moving

Tween Tweens::Move(TransformTarget t, const Vector3& to, float d) {
  // The fs:: is needed: inside a member, the plain name would find the Tweens overloads and hide
  // the free function.
  return fs::Move(t.ptr, Sink::Position, TweenKind::Position, to, kXYZ, d);
}
// The zeros for y and z are placeholders, not goals; the mask names x as the driven axis. The kind
// is the same as for a full move, so killing by Position matches both.
Tween Tweens::MoveX(TransformTarget t, float to, float d) {
  return fs::Move(t.ptr, Sink::Position, TweenKind::Position, Vector3(to, 0.f, 0.f), kX, d);
}
Tween Tweens::MoveY(TransformTarget t, float to, float d) {
  return fs::Move(t.ptr, Sink::Position, TweenKind::Position, Vector3(0.f, to, 0.f), kY, d);
}
Tween Tweens::MoveZ(TransformTarget t, float to, float d) {
  return fs::Move(t.ptr, Sink::Position, TweenKind::Position, Vector3(0.f, 0.f, to), kZ, d);
}
// Local moves have their own kind, so killing Position tweens on a target does not match them.
Tween Tweens::LocalMove(TransformTarget t, const Vector3& to, float d) {
  return fs::Move(t.ptr, Sink::LocalPosition, TweenKind::LocalPosition, to, kXYZ, d);
}
Tween Tweens::LocalMoveX(TransformTarget t, float to, float d) {
  return fs::Move(t.ptr, Sink::LocalPosition, TweenKind::LocalPosition, Vector3(to, 0.f, 0.f), kX, d);
}
Tween Tweens::LocalMoveY(TransformTarget t, float to, float d) {
  return fs::Move(t.ptr, Sink::LocalPosition, TweenKind::LocalPosition, Vector3(0.f, to, 0.f), kY, d);
}
Tween Tweens::LocalMoveZ(TransformTarget t, float to, float d) {
  return fs::Move(t.ptr, Sink::LocalPosition, TweenKind::LocalPosition, Vector3(0.f, 0.f, to), kZ, d);
}

// ---- rotating

Tween Tweens::Rotate(TransformTarget t, const Vector3& euler, float d, RotateMode mode) {
  return Rotation(t.ptr, Sink::Rotation, TweenKind::Rotation, euler, d, mode);
}
// Takes no RotateMode, since a quaternion goal carries no whole turns or separate angles to choose
// between.
Tween Tweens::Rotate(TransformTarget t, const Quaternion& to, float d) {
  return fs::HandleOf(OnTransform(t.ptr, TweenKind::Rotation, Sink::Rotation, Motion::Slerp, FromQuat(to), d, kXYZ,
                                  TweenValueType::Rotation));
}
Tween Tweens::LocalRotate(TransformTarget t, const Vector3& euler, float d, RotateMode mode) {
  return Rotation(t.ptr, Sink::LocalRotation, TweenKind::LocalRotation, euler, d, mode);
}
Tween Tweens::LocalRotate(TransformTarget t, const Quaternion& to, float d) {
  return fs::HandleOf(OnTransform(t.ptr, TweenKind::LocalRotation, Sink::LocalRotation, Motion::Slerp, FromQuat(to), d,
                                  kXYZ, TweenValueType::Rotation));
}
Tween Tweens::LookAt(TransformTarget t, const Vector3& point, float d, const Vector3& up) {
  // The vector holds the point to face, not a quaternion, despite the Rotation value type. The
  // flag set below marks the difference, and the up direction goes along in aux.
  TweenData* data = OnTransform(t.ptr, TweenKind::Rotation, Sink::Rotation, Motion::Slerp, Vector4(point, 0.f), d, kXYZ,
                                TweenValueType::Rotation);
  if (data) {
    data->Set(kLookAt);
    data->aux = Vector4(up, 0.f);
  }
  return fs::HandleOf(data);
}

// ---- scaling

Tween Tweens::Scale(TransformTarget t, const Vector3& to, float d) {
  return fs::Move(t.ptr, Sink::LocalScale, TweenKind::Scale, to, kXYZ, d);
}
Tween Tweens::Scale(TransformTarget t, float to, float d) {
  return fs::Move(t.ptr, Sink::LocalScale, TweenKind::Scale, Vector3(to), kXYZ, d);
}
Tween Tweens::ScaleX(TransformTarget t, float to, float d) {
  return fs::Move(t.ptr, Sink::LocalScale, TweenKind::Scale, Vector3(to, 0.f, 0.f), kX, d);
}
Tween Tweens::ScaleY(TransformTarget t, float to, float d) {
  return fs::Move(t.ptr, Sink::LocalScale, TweenKind::Scale, Vector3(0.f, to, 0.f), kY, d);
}
Tween Tweens::ScaleZ(TransformTarget t, float to, float d) {
  return fs::Move(t.ptr, Sink::LocalScale, TweenKind::Scale, Vector3(0.f, 0.f, to), kZ, d);
}

// ---- effects

Tween Tweens::PunchPosition(TransformTarget t, const Vector3& punch, float d, int vibrato, float elasticity) {
  // Punches of position, rotation and scale share the kind Punch, so a kill by that kind matches
  // all three on a target; shakes share theirs likewise.
  return Punch(t.ptr, Sink::LocalPosition, punch, d, vibrato, elasticity);
}
Tween Tweens::PunchRotation(TransformTarget t, const Vector3& punch, float d, int vibrato, float elasticity) {
  return Punch(t.ptr, Sink::LocalRotation, punch, d, vibrato, elasticity);
}
Tween Tweens::PunchScale(TransformTarget t, const Vector3& punch, float d, int vibrato, float elasticity) {
  return Punch(t.ptr, Sink::LocalScale, punch, d, vibrato, elasticity);
}
Tween Tweens::ShakePosition(TransformTarget t, float d, const Vector3& strength, int vibrato, float randomness,
                            bool fadeOut) {
  return Shake(t.ptr, Sink::LocalPosition, d, strength, vibrato, randomness, fadeOut);
}
Tween Tweens::ShakeRotation(TransformTarget t, float d, const Vector3& strength, int vibrato, float randomness,
                            bool fadeOut) {
  return Shake(t.ptr, Sink::LocalRotation, d, strength, vibrato, randomness, fadeOut);
}
Tween Tweens::ShakeScale(TransformTarget t, float d, const Vector3& strength, int vibrato, float randomness,
                         bool fadeOut) {
  return Shake(t.ptr, Sink::LocalScale, d, strength, vibrato, randomness, fadeOut);
}
Tween Tweens::Jump(TransformTarget t, const Vector3& to, float power, int jumps, float d) {
  // World and local jumps differ only in the sink; both have the kind Jump.
  return fs::Jump(t.ptr, Sink::Position, to, power, jumps, d);
}
Tween Tweens::LocalJump(TransformTarget t, const Vector3& to, float power, int jumps, float d) {
  return fs::Jump(t.ptr, Sink::LocalPosition, to, power, jumps, d);
}
Tween Tweens::Path(TransformTarget t, std::vector<Vector3> points, float d, bool closed) {
  return fs::Path(t.ptr, Sink::Position, std::move(points), d, closed);
}
Tween Tweens::LocalPath(TransformTarget t, std::vector<Vector3> points, float d, bool closed) {
  return fs::Path(t.ptr, Sink::LocalPosition, std::move(points), d, closed);
}

// ---- values

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue, const Object* target) {
  std::function<void(const Vector4&)> set;
  // An empty callback is left empty rather than wrapped, because the wrapper would hide that from
  // later checks and throw when it called it.
  if (onValue) set = [fn = std::move(onValue)](const Vector4& v) { fn(v.x); };
  // No getter is passed, since the start is given by the caller and filled in below.
  Tween t = ToVector({}, std::move(set), TweenValueType::Float, Vector4(to, 0.f, 0.f, 0.f), duration, target,
                     TweenKind::Value);
  // Data() gives null when no tween was made, as when no world is running. Otherwise Value(0, 100,
  // ...) has the end (100, 0, 0, 0) from above and gets its start (0, 0, 0, 0) here, with the flag
  // marking it as given.
  if (TweenData* d = t.Data()) {
    d->start = Vector4(from, 0.f, 0.f, 0.f);
    d->Set(kHasFrom);
  }
  return t;
}

Tween Tweens::ToVector(std::function<Vector4()> get, std::function<void(const Vector4&)> set, TweenValueType type,
                       const Vector4& end, float duration, const Object* target, TweenKind kind) {
  TweenSystem* s = System();
  if (!s) return {};
  return s->To(std::move(get), std::move(set), type, end, duration, target, kind);
}

Tween Tweens::Text(std::function<void(const std::string&)> set, std::string text, float duration, const Object* target,
                   bool richText) {
  TweenSystem* s = System();
  if (!s) return {};
  TweenData& d = s->New(target, TweenKind::Text, duration);
  d.motion = Motion::Text;
  // No transform property is written; the text goes out through the setText closure stored below.
  d.sink = Sink::None;
  TweenExtra& x = d.Extra();
  x.text = TypedText(std::move(text), richText);
  x.setText = std::move(set);
  return s->HandleOf(d);
}

Sequence Tweens::NewSequence(const Object* target) {
  TweenSystem* s = System();
  return s ? s->NewSequence(target) : Sequence();
}

// ---- killing and queries

int Tweens::Kill(const Object* target, bool complete) {
  TweenSystem* s = System();
  // A 0 can mean that nothing matched or that no world is running; in the second case System() has
  // also logged a warning. The counts below behave the same way.
  return s ? s->Kill(target, complete) : 0;
}
int Tweens::Kill(const Object* target, TweenKind kind, bool complete) {
  TweenSystem* s = System();
  return s ? s->Kill(target, kind, complete) : 0;
}
int Tweens::KillAll(bool complete) {
  TweenSystem* s = System();
  return s ? s->KillAll(complete) : 0;
}
int Tweens::Count(const Object* target) {
  TweenSystem* s = System();
  return s ? s->Count(target) : 0;
}
int Tweens::Count(const Object* target, TweenKind kind) {
  TweenSystem* s = System();
  return s ? s->Count(target, kind) : 0;
}

}  // namespace fs
