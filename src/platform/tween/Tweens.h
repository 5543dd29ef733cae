#pragma once
// Tweens: the shortcuts game code makes tweens with, on the current world's TweenSystem.
//   Tweens::Scale(transform, 1.25f, 1.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
//   Tweens::LocalMoveY(model, 0.5f, 1.f).SetRelative();
//   Tweens::NewSequence().Append(Tweens::Scale(t, 2.f, 0.25f)).Append(Tweens::Scale(t, 1.f, 0.25f));
// Every tween reads its start value when it starts (after its delay), eases with OutQuad unless told
// otherwise and runs on game time unless SetUnscaled. Targets are weak: a tween whose target is gone is
// dropped silently. A missing target (null) gives an empty handle and a warning.
// Axis conventions: +Y up, Euler degrees applied Z, X, then Y (math/).
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace fs {

class Transform;
class TweenSystem;

// A target given as a reference, a pointer or a Ref.
template <class T>
struct TweenTarget {
  TweenTarget(T& target) : ptr(&target) {}
  TweenTarget(T* target) : ptr(target) {}
  TweenTarget(const Ref<T>& target) : ptr(target.Get()) {}
  T* ptr;
};

class Tweens {
 public:
  using TransformTarget = TweenTarget<Transform>;

  // ---- moving (to a point; with SetRelative, by an offset)
  static Tween Move(TransformTarget t, const Vector3& to, float duration);
  static Tween MoveX(TransformTarget t, float to, float duration);
  static Tween MoveY(TransformTarget t, float to, float duration);
  static Tween MoveZ(TransformTarget t, float to, float duration);
  static Tween LocalMove(TransformTarget t, const Vector3& to, float duration);
  static Tween LocalMoveX(TransformTarget t, float to, float duration);
  static Tween LocalMoveY(TransformTarget t, float to, float duration);
  static Tween LocalMoveZ(TransformTarget t, float to, float duration);

  // ---- rotating
  // To Euler angles (degrees). Shortest: the shortest way; Beyond360: angle by angle, whole turns
  // kept (0 -> 720 spins twice); the AxisAdd modes turn by the angles from the current rotation.
  // SetRelative adds the angles to the current ones (Shortest, Beyond360).
  static Tween Rotate(TransformTarget t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Shortest);
  static Tween Rotate(TransformTarget t, const Quaternion& to, float duration);
  static Tween LocalRotate(TransformTarget t, const Vector3& euler, float duration,
                           RotateMode mode = RotateMode::Shortest);
  static Tween LocalRotate(TransformTarget t, const Quaternion& to, float duration);
  // Turns to face a world point (its direction when the tween starts), the shortest way.
  static Tween LookAt(TransformTarget t, const Vector3& worldPoint, float duration, const Vector3& up = Vec3::up);

  // ---- scaling (local scale)
  static Tween Scale(TransformTarget t, const Vector3& to, float duration);
  static Tween Scale(TransformTarget t, float to, float duration);
  static Tween ScaleX(TransformTarget t, float to, float duration);
  static Tween ScaleY(TransformTarget t, float to, float duration);
  static Tween ScaleZ(TransformTarget t, float to, float duration);

  // ---- effects (each ends where it started)
  // A decaying swing from the start towards start + punch and back. vibrato: swings per second;
  // elasticity (0..1): how far it swings past the start on the way back.
  static Tween PunchPosition(TransformTarget t, const Vector3& punch, float duration, int vibrato = 10,
                             float elasticity = 1.f);
  static Tween PunchRotation(TransformTarget t, const Vector3& punchDegrees, float duration, int vibrato = 10,
                             float elasticity = 1.f);
  static Tween PunchScale(TransformTarget t, const Vector3& punch, float duration, int vibrato = 10,
                          float elasticity = 1.f);
  // Random jolts of up to `strength` per axis. vibrato: jolts per second; randomness (0..180
  // degrees): how far each jolt turns from straight back; fadeOut: they weaken to nothing.
  static Tween ShakePosition(TransformTarget t, float duration, const Vector3& strength, int vibrato = 10,
                             float randomness = 90.f, bool fadeOut = true);
  static Tween ShakeRotation(TransformTarget t, float duration, const Vector3& strengthDegrees, int vibrato = 10,
                             float randomness = 90.f, bool fadeOut = true);
  static Tween ShakeScale(TransformTarget t, float duration, const Vector3& strength, int vibrato = 10,
                          float randomness = 90.f, bool fadeOut = true);
  // Moves to a world point in `jumps` hops of height `power` (along world +Y). The ease drives the
  // way there; the hops follow time. SetSnapping rounds the position.
  static Tween Jump(TransformTarget t, const Vector3& to, float power, int jumps, float duration);
  // The same in local space (hops along the parent's +Y).
  static Tween LocalJump(TransformTarget t, const Vector3& to, float power, int jumps, float duration);
  // Through the points in straight segments at constant speed, from where it is when it starts;
  // closed: back to that start at the end. SetRelative: points are offsets from the start.
  static Tween Path(TransformTarget t, std::vector<Vector3> points, float duration, bool closed = false);
  static Tween LocalPath(TransformTarget t, std::vector<Vector3> points, float duration, bool closed = false);

  // ---- values
  // A value owned by the tween, from `from` to `to`; onValue gets it after every change. Without a
  // target it outlives every object (timed waits); with one, it lives no longer than it.
  static Tween Value(float from, float to, float duration, std::function<void(float)> onValue = {},
                     const Object* target = nullptr);
  // Any value through a getter and a setter (float, Vector2, Vector3, Vector4 for colours, Quaternion).
  // T comes from `end`: Tweens::To([&] { return fov; }, [&](float v) { fov = v; }, 95.f, 0.5f).
  template <class T>
  static Tween To(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(const T&)>> set,
                  const T& end, float duration, const Object* target = nullptr, TweenKind kind = TweenKind::Value);
  // Types `text` from empty, letter by letter (rich-text tags are not letters and stay balanced);
  // `set` gets the text shown whenever it changes.
  static Tween Text(std::function<void(const std::string&)> set, std::string text, float duration,
                    const Object* target = nullptr, bool richText = true);

  // ---- sequences
  static Sequence NewSequence(const Object* target = nullptr);

  // ---- killing and queries (see TweenSystem)
  static int Kill(const Object* target, bool complete = false);
  static int Kill(const Object* target, TweenKind kind, bool complete = false);
  static int KillAll(bool complete = false);
  static int Count(const Object* target);
  static int Count(const Object* target, TweenKind kind);

  // The current world's tween system (made on first use); null, with a warning, when no world runs.
  static TweenSystem* System();

 private:
  static Tween ToVector(std::function<Vector4()> get, std::function<void(const Vector4&)> set, TweenValueType type,
                        const Vector4& end, float duration, const Object* target, TweenKind kind);
};

namespace detail {
template <class T>
struct TweenValue;
template <>
struct TweenValue<float> {
  static constexpr TweenValueType type = TweenValueType::Float;
  static Vector4 Pack(float v) { return Vector4(v, 0.f, 0.f, 0.f); }
  static float Unpack(const Vector4& v) { return v.x; }
};
template <>
struct TweenValue<Vector2> {
  static constexpr TweenValueType type = TweenValueType::Float2;
  static Vector4 Pack(const Vector2& v) { return Vector4(v, 0.f, 0.f); }
  static Vector2 Unpack(const Vector4& v) { return Vector2(v); }
};
template <>
struct TweenValue<Vector3> {
  static constexpr TweenValueType type = TweenValueType::Float3;
  static Vector4 Pack(const Vector3& v) { return Vector4(v, 0.f); }
  static Vector3 Unpack(const Vector4& v) { return Vector3(v); }
};
template <>
struct TweenValue<Vector4> {
  static constexpr TweenValueType type = TweenValueType::Float4;
  static Vector4 Pack(const Vector4& v) { return v; }
  static Vector4 Unpack(const Vector4& v) { return v; }
};
template <>
struct TweenValue<Quaternion> {
  static constexpr TweenValueType type = TweenValueType::Rotation;
  static Vector4 Pack(const Quaternion& q) { return Vector4(q.x, q.y, q.z, q.w); }
  static Quaternion Unpack(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }
};
}  // namespace detail

template <class T>
Tween Tweens::To(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(const T&)>> set,
                 const T& end, float duration, const Object* target, TweenKind kind) {
  using V = detail::TweenValue<T>;
  std::function<Vector4()> g;
  if (get) g = [get = std::move(get)] { return V::Pack(get()); };
  std::function<void(const Vector4&)> s;
  if (set) s = [set = std::move(set)](const Vector4& v) { set(V::Unpack(v)); };
  return ToVector(std::move(g), std::move(s), V::type, V::Pack(end), duration, target, kind);
}

}  // namespace fs
