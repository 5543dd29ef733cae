/*
 * Stores the running tweens, moves them on once a frame and writes their values to their targets.
 * Handles name a tween by system id, slot and generation; a slot gives its place in the main list,
 * or in the incoming list when it was made while the lists are in use. Each frame Update sends a
 * tween either down a short inline path or through Step, which settles delay and loops, then
 * GotoValue or GotoSequence sets the state, Apply writes the value and Notify runs callbacks.
 * Sequences drive their children through Seek and Goto, so the pass skips children. Killing only
 * marks a tween: its storage goes in the sweep at the end of Update, or in Merge. The busy counter
 * must be above zero while game code can run over the lists, and Merge waits until it is back to
 * zero.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"
#include "platform/math/SplitMix.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenData.h"

namespace fs {
namespace {

// Sums of float frame times: a tween within 10 microseconds of a boundary has reached it.
constexpr float kTimeTolerance = 1e-5f;
constexpr float kPi = Math::Pi;

// The live systems, for finding one by the id in a handle. As a local static the list exists from
// its first use, whatever the order in which other statics are set up.
std::vector<TweenSystem*>& Registry() {
  static std::vector<TweenSystem*> systems;
  return systems;
}
// Raised before it is used, so ids begin at 1 and the 0 of an empty handle matches no system.
uint32_t s_nextSystemId = 0;

// The vector keeps w last while the quaternion constructor takes it first; all conversions go
// through this pair to keep that order straight.
Quaternion ToQuat(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }
Vector4 FromQuat(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// q applied n times (n may be negative): its angle times n about its axis.
Quaternion Power(const Quaternion& q, int64_t n) {
  Quaternion u = glm::normalize(q);
  // Half the turn's angle. Rounding can leave w slightly beyond 1, where acos would give NaN,
  // hence the clamp.
  double half = std::acos(std::clamp(static_cast<double>(u.w), -1.0, 1.0));
  double s = std::sin(half);
  if (std::fabs(s) < 1e-9) return Math::Identity();  // a whole number of turns
  // Dropping whole circles keeps the sine and cosine exact for large n. For a quarter turn and n =
  // 3, half is 45 degrees and h is 135, so the result is a turn of 270 degrees.
  double h = std::fmod(half * static_cast<double>(n), 2.0 * 3.14159265358979323846);
  double k = std::sin(h) / s;
  return glm::normalize(Quaternion(static_cast<float>(std::cos(h)), static_cast<float>(u.x * k),
                                   static_cast<float>(u.y * k), static_cast<float>(u.z * k)));
}

// Only components and game objects have a name here; anything else, null included, gives "?".
std::string NameOf(const Object* o) {
  if (auto* c = dynamic_cast<const Component*>(o)) return c->name();
  if (auto* g = dynamic_cast<const GameObject*>(o)) return g->name();
  return "?";
}

// "Scale tween on 'Crate'" for log lines.
std::string Describe(TweenKind kind, const Object* target) {
  std::string s = std::string(TweenKindName(kind)) + " tween";
  if (target) s += " on '" + NameOf(target) + "'";
  return s;
}

// A component belongs to its game object and any other object to itself, so that killing by game
// object also finds tweens on its components. Null gives an empty handle.
Handle OwnerOf(const Object* o) {
  if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject().handle();
  return o ? o->handle() : Handle{};
}

// A small stateless generator for shakes: what only moves the picture keeps away from the game's
// own random sequence, and stays the same for the same run.
struct Mixer {
  uint64_t state;
  float Next() {
    // The top 24 bits times 2^-24: a float holds 24 bits exactly, so the result lies in [0, 1) and
    // never rounds up to 1.
    uint64_t z = Math::SplitMix64(state);
    return static_cast<float>(z >> 40) * (1.f / 16777216.f);
  }
  Vector3 OnSphere() {
    // An even height and an even angle around the axis spread the directions evenly over the
    // sphere.
    float z = 2.f * Next() - 1.f, a = 2.f * kPi * Next();
    float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
  }
};

// A sine of `halfSwings` half waves that fades linearly, with its negative side scaled by
// elasticity. With 4 half swings and elasticity 0.5, e = 0.125 gives 1 x 0.875 and e = 0.375 gives
// -1 x 0.5 x 0.625 = -0.3125. The factor 1 - e brings it back to 0 at the end.
float PunchWave(float e, float halfSwings, float elasticity) {
  float s = std::sin(kPi * halfSwings * e);
  if (s < 0.f) s *= elasticity;
  return s * (1.f - e);
}

bool IsRotation(Sink s) { return s == Sink::Rotation || s == Sink::LocalRotation; }

// The target of a transform sink (the shortcuts only make those with a transform target).
Transform& AsTransform(Object* target) { return *static_cast<Transform*>(target); }

// Math::Euler (Z, then X, then Y) in closed form: the pass turns many objects every frame.
Quaternion EulerQuat(const Vector3& degrees) {
  // Half angles; most turns are about one axis, so the others skip the trigonometry.
  const float k = kPi / 360.f;
  const float cx = degrees.x == 0.f ? 1.f : std::cos(degrees.x * k),
              sx = degrees.x == 0.f ? 0.f : std::sin(degrees.x * k);
  const float cy = degrees.y == 0.f ? 1.f : std::cos(degrees.y * k),
              sy = degrees.y == 0.f ? 0.f : std::sin(degrees.y * k);
  const float cz = degrees.z == 0.f ? 1.f : std::cos(degrees.z * k),
              sz = degrees.z == 0.f ? 0.f : std::sin(degrees.z * k);
  // The product Y * X * Z written out, w first. With only y = 90 it leaves w and y at about 0.707
  // and the rest at 0.
  return Quaternion(cy * cx * cz + sy * sx * sz, cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
                    cy * cx * sz - sy * sx * cz);
}

// Slerp's fixed part, once per loop: the end on the near side, the angle and 1 / sin(angle) in aux
// (0 when the two are too close for the formula, which then blends linearly).
void PrepareSlerp(TweenData& d) {
  // Expects unit quaternions in start and change. A quaternion and its negative are the same
  // rotation, so a negative dot product means the other sign of the end is nearer. After the flip
  // the angle is at most 90 degrees, and its sine is small only when the two nearly coincide.
  Quaternion s = ToQuat(d.start), e = ToQuat(d.change);
  float cosine = glm::dot(s, e);
  if (cosine < 0.f) {
    e = -e;
    cosine = -cosine;
  }
  d.change = FromQuat(e);
  const float angle = std::acos(std::min(cosine, 1.f));
  d.aux.x = angle;
  // MotionValue takes the 0 as the sign to blend linearly, which avoids dividing by a sine near 0.
  d.aux.y = angle > 1e-3f ? 1.f / std::sin(angle) : 0.f;
}

}  // namespace

// ---- life

TweenSystem::TweenSystem(World& world) : _world(world), _id(++s_nextSystemId) {
  _slots.emplace_back();  // slot 0 is "no tween"
  Registry().push_back(this);
  // The clock is read when the phase runs, so each pass gets the times of its own frame.
  world.AddSystem(Phase::Tweens, 0, [this] { Update(_world.clock().deltaTime, _world.clock().unscaledDeltaTime); });
}

TweenSystem::~TweenSystem() { std::erase(Registry(), this); }

// Null once the system is destroyed, which is how a handle that outlives its world can tell.
TweenSystem* TweenSystem::Find(uint32_t id) {
  for (TweenSystem* s : Registry())
    if (s->_id == id) return s;
  return nullptr;
}

// Looked up afresh through the slot because sweeping and merging move the stored tweens. The slot
// must be in use; Resolve is the checked way in for handles.
TweenData* TweenSystem::At(uint32_t slot) {
  const Slot& s = _slots[slot];
  return s.incoming ? &_incoming[s.index] : &_tweens[s.index];
}

const TweenData* TweenSystem::At(uint32_t slot) const { return const_cast<TweenSystem*>(this)->At(slot); }

TweenData* TweenSystem::Resolve(uint32_t slot, uint32_t generation) {
  // Slot 0 is the empty handle. The generation differs once the slot has been released, so an old
  // handle cannot reach the tween that uses the slot next.
  if (slot == 0 || slot >= _slots.size()) return nullptr;
  const Slot& s = _slots[slot];
  if (!s.used || s.generation != generation) return nullptr;
  TweenData* d = At(slot);
  // A tween whose target is gone is over, even before the pass drops it.
  if (d->Has(kDead) || (d->Has(kHasTarget) && !Object::Resolve(d->target))) return nullptr;
  return d;
}

// Takes a freed slot if there is one, else a new one, and puts the tween in the list that may grow
// at this moment. The reference returned holds only until that list changes; what is kept longer
// has to be a handle or a slot.
TweenData& TweenSystem::New(const Object* target, TweenKind kind, float duration) {
  uint32_t slot;
  if (!_freeSlots.empty()) {
    slot = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  Slot& s = _slots[slot];
  s.used = true;
  s.incoming = _busy > 0;  // the pass must not see the list move under it
  TweenData* d;
  if (s.incoming) {
    s.index = static_cast<uint32_t>(_incoming.size());
    d = &_incoming.emplace_back();
  } else {
    s.index = static_cast<uint32_t>(_tweens.size());
    d = &_tweens.emplace_back();
  }
  d->slot = slot;
  d->generation = s.generation;
  d->kind = kind;
  if (target) SetTarget(*d, *target);
  // NaN, infinite and negative durations become 0, which Step and Apply treat as already at the
  // end, so no division by them takes place.
  if (!std::isfinite(duration) || duration < 0.f) {
    Log::Warning(Describe(kind, target) + ": duration " + Format::Number(duration) + " is not valid; it ends at once");
    duration = 0.f;
  }
  d->duration = duration;
  return *d;
}

// ---- creation

Tween TweenSystem::To(const Object& target, TweenKind kind, TweenValueType type, TweenProperty property,
                      const Vector4& end, float duration) {
  // Checked once here, since Read and Write call both functions without looking.
  if (!property.get || !property.set) {
    Log::Warning(Describe(kind, &target) + ": the property cannot be read or written; nothing to animate");
    return {};
  }
  TweenData& d = New(&target, kind, duration);
  d.type = type;
  d.sink = Sink::Property;
  d.property = property;
  d.motion = type == TweenValueType::Rotation ? Motion::Slerp : Motion::Lerp;
  // One bit per component: 1 is x, 3 is x and y, 7 is x, y and z. The remaining types use all
  // four.
  d.axes = type == TweenValueType::Float    ? 1
           : type == TweenValueType::Float2 ? 3
           : type == TweenValueType::Float3 ? 7
                                            : 0xF;
  // Holds the end value as given until Start turns it into a difference, because the start value
  // and the relative setting may not be known yet.
  d.change = end;
  return HandleOf(d);
}

Tween TweenSystem::To(std::function<Vector4()> get, std::function<void(const Vector4&)> set, TweenValueType type,
                      const Vector4& end, float duration, const Object* target, TweenKind kind) {
  TweenData& d = New(target, kind, duration);
  d.type = type;
  d.sink = Sink::Function;
  d.motion = type == TweenValueType::Rotation ? Motion::Slerp : Motion::Lerp;
  d.axes = type == TweenValueType::Float    ? 1
           : type == TweenValueType::Float2 ? 3
           : type == TweenValueType::Float3 ? 7
                                            : 0xF;
  d.change = end;
  TweenExtra& x = d.Extra();
  x.get = std::move(get);
  x.set = std::move(set);
  return HandleOf(d);
}

Sequence TweenSystem::NewSequence(const Object* target) {
  TweenData& d = New(target, TweenKind::Sequence, 0.f);
  d.motion = Motion::Sequence;
  d.sink = Sink::None;
  d.ease = Ease::Linear;
  // Allocated even while empty, since Seek reads the item list without checking for it.
  d.Extra();
  return Sequence(HandleOf(d));
}

// Hands a tween over to the sequence: its delay and loops become a stretch of the timeline, and
// from then on only the sequence moves it. At 1 with a delay of 0.5, a duration of 2 and 3 loops
// it starts at 1.5, is 6 long and stretches the sequence to at least 7.5.
bool TweenSystem::AddToSequence(TweenData& seq, TweenData& child, float at, bool join) {
  auto refuse = [&](const char* why) {
    Log::Warning("sequence: cannot add the " + Describe(child.kind, Object::Resolve(child.target)) + ": " + why);
    return false;
  };
  // A started sequence walks its items and a nested one has already given its length to its
  // parent, so neither may change any more.
  if (seq.Has(kStarted) || seq.Has(kChild)) return refuse("the sequence has started or is inside another one");
  if (&child == &seq || child.Has(kStarted) || child.Has(kChild) || child.Has(kDead))
    return refuse("it has started, ended or is in a sequence already");
  // Endless loops have no length to place on a timeline; with -1 the length below would come out
  // negative.
  if (child.loops < 0) {
    Log::Warning("sequence: the " + Describe(child.kind, Object::Resolve(child.target)) +
                 " loops for ever; inside a sequence it plays once");
    child.loops = 1;
  }
  if (!std::isfinite(at) || at < 0.f) at = 0.f;
  TweenExtra& x = seq.Extra();
  float start = (join ? x.lastStart : at) + std::max(child.delay, 0.f);
  // The delay is now part of the start time. It is cleared because a child is moved by Goto, which
  // does not wait for delays.
  child.delay = 0.f;
  child.Set(kChild);
  child.parent = seq.slot;
  SequenceItem item;
  item.at = start;
  item.length = child.duration * static_cast<float>(child.loops);
  item.slot = child.slot;
  // Keeps the items sorted by time, which lets Seek stop early. A new item goes after those at the
  // same time, so equal times play in the order they were added.
  auto pos =
      std::upper_bound(x.items.begin(), x.items.end(), start, [](float t, const SequenceItem& i) { return t < i.at; });
  x.items.insert(pos, std::move(item));
  x.lastStart = start;
  seq.duration = std::max(seq.duration, start + child.duration * static_cast<float>(child.loops));
  return true;
}

void TweenSystem::AddCallback(TweenData& seq, float at, std::function<void()> fn) {
  if (seq.Has(kStarted) || seq.Has(kChild)) {
    Log::Warning("sequence: cannot add a callback: the sequence has started or is inside another one");
    return;
  }
  if (!std::isfinite(at) || at < 0.f) at = 0.f;
  TweenExtra& x = seq.Extra();
  SequenceItem item;
  item.at = at;
  // An empty function still makes an item without a callback: it lengthens the sequence and moves
  // the point where Join places a tween, and Seek passes over it.
  if (fn) item.callback = std::make_shared<const std::function<void()>>(std::move(fn));
  auto pos =
      std::upper_bound(x.items.begin(), x.items.end(), at, [](float t, const SequenceItem& i) { return t < i.at; });
  x.items.insert(pos, std::move(item));
  x.lastStart = at;
  seq.duration = std::max(seq.duration, at);
}

// ---- reading and writing values

Vector4 TweenSystem::Read(const TweenData& d, Object* target) const {
  // The transform and property cases use the target without a check, so the caller must have
  // resolved it first.
  switch (d.sink) {
    case Sink::None: return d.start;
    case Sink::Function: return d.extra && d.extra->get ? d.extra->get() : Vector4(0.f);
    case Sink::Property: return d.property.get(*target);
    case Sink::Position: return Vector4(AsTransform(target).position(), 0.f);
    case Sink::LocalPosition: return Vector4(AsTransform(target).localPosition(), 0.f);
    case Sink::LocalScale: return Vector4(AsTransform(target).localScale(), 0.f);
    case Sink::Rotation: {
      const Transform& t = AsTransform(target);
      // Euler tweens work on plain angles, so a turn of more than half a circle is kept; a
      // quaternion would only remember where it ends.
      return d.Has(kEuler) ? Vector4(t.eulerAngles(), 0.f) : FromQuat(t.rotation());
    }
    case Sink::LocalRotation: {
      const Transform& t = AsTransform(target);
      return d.Has(kEuler) ? Vector4(t.localEulerAngles(), 0.f) : FromQuat(t.localRotation());
    }
  }
  return Vector4(0.f);
}

[[gnu::always_inline]] inline void TweenSystem::Write(const TweenData& d, Object* target, const Vector4& v) {
  // Single-axis tweens leave the other axes to whoever else moves them.
  auto merged = [&](Vector3 current) {
    for (int i = 0; i < 3; ++i)
      if (d.axes & (1u << i)) current[i] = v[i];
    return current;
  };
  // With all three axes driven the current value need not be read. With a mask of 2, only y is
  // replaced and x and z keep what the transform has now. Rotations ignore the mask and are
  // written whole.
  const bool full = (d.axes & 7u) == 7u;
  switch (d.sink) {
    case Sink::None: break;
    case Sink::Function:
      if (d.extra && d.extra->set) d.extra->set(v);
      break;
    case Sink::Property: d.property.set(*target, v); break;
    case Sink::Position: {
      Transform& t = AsTransform(target);
      t.SetPosition(full ? Vector3(v) : merged(t.position()));
      break;
    }
    case Sink::LocalPosition: {
      Transform& t = AsTransform(target);
      t.SetLocalPosition(full ? Vector3(v) : merged(t.localPosition()));
      break;
    }
    case Sink::LocalScale: {
      Transform& t = AsTransform(target);
      t.SetLocalScale(full ? Vector3(v) : merged(t.localScale()));
      break;
    }
    case Sink::Rotation: AsTransform(target).SetRotation(d.Has(kEuler) ? EulerQuat(Vector3(v)) : ToQuat(v)); break;
    case Sink::LocalRotation:
      AsTransform(target).SetLocalRotation(d.Has(kEuler) ? EulerQuat(Vector3(v)) : ToQuat(v));
      break;
  }
}

void TweenSystem::ApplyFrom(TweenData& d) {
  // Set before the early return, so that Start keeps the given value even when nothing can be
  // written now.
  d.Set(kHasFrom);
  // Text and sequences have no value to put on a target, and a started tween writes its own from
  // the next step on.
  if (d.Has(kStarted) || d.motion == Motion::Text || d.motion == Motion::Sequence) return;
  Object* target = nullptr;
  if (d.Has(kHasTarget) && !(target = Object::Resolve(d.target))) return;
  // Keeps the lists still during the write: a tween made by the setter goes to the incoming list,
  // so `d` stays where it is.
  ++_busy;  // the setter may be game code
  Write(d, target, d.start);
  --_busy;
  Merge();
}

// Runs once, when the tween first moves, and turns the settings into what MotionValue needs. A
// second run would take the change for an end value again and add the path's start point twice;
// kStarted prevents that.
void TweenSystem::Start(TweenData& d, Object* target) {
  if (!d.Has(kHasFrom)) d.start = Read(d, target);
  const Vector4 given = d.change;
  switch (d.motion) {
    case Motion::Lerp:
    case Motion::Jump:
      // From 2 to an end of 5 the change is 3; with the relative flag the 5 is itself the change
      // and the tween ends at 7. Components it does not drive get a change of 0.
      d.change = d.Has(kRelative) ? given : given - d.start;
      for (int i = 0; i < 4; ++i)
        if (!(d.axes & (1u << i))) d.change[i] = 0.f;
      break;
    case Motion::Slerp: {
      Quaternion s = ToQuat(d.start), end;
      if (d.Has(kLookAt)) {
        // The up direction in aux must be read before PrepareSlerp, which puts the angle in its
        // place. A target standing on the point has no direction to look in and keeps its
        // rotation.
        Vector3 dir = Vector3(given) - AsTransform(target).position();
        end = Math::SqrMagnitude(dir) < 1e-12f ? s : Math::LookRotation(dir, Vector3(d.aux));
      } else {
        end = d.Has(kRelative) ? s * ToQuat(given) : ToQuat(given);
      }
      d.change = FromQuat(glm::normalize(end));
      PrepareSlerp(d);
      break;
    }
    case Motion::Shake: {
      TweenExtra& x = d.Extra();
      // At least two segments, so there is at least one point between the resting ends.
      const int steps = std::max(2, static_cast<int>(d.aux.x));
      const float spread = std::clamp(d.aux.y, 0.f, 180.f);
      // The state comes from the seed alone, so the same seed gives the same shake.
      Mixer mix{static_cast<uint64_t>(d.aux.z) * 0x2545F4914F6CDD1Dull + 1};
      // One point more than there are segments. The first and last stay zero, so the shake begins
      // and ends on the start value.
      x.points.assign(static_cast<size_t>(steps) + 1, Vector3(0.f));
      Vector3 dir = mix.OnSphere();
      for (int k = 1; k < steps; ++k) {
        if (k > 1) {
          // Roughly back the other way, turned by up to `spread` degrees.
          Vector3 back = -dir;
          // A random axis at right angles to the way back. If the random direction is parallel to
          // it the cross product vanishes, and up or right stands in, whichever cannot be parallel
          // too.
          Vector3 axis = Math::Cross(back, mix.OnSphere());
          if (Math::SqrMagnitude(axis) < 1e-8f)
            axis = Math::Cross(back, std::fabs(back.y) < 0.9f ? Vec3::up : Vec3::right);
          dir = Math::Normalized(Math::AngleAxis(spread * mix.Next(), axis) * back);
        }
        // Fading is linear over the points: with 10 segments the third point keeps 0.7 of the
        // strength.
        float weight = d.Has(kFadeOut) ? 1.f - static_cast<float>(k) / static_cast<float>(steps) : 1.f;
        x.points[static_cast<size_t>(k)] = dir * Vector3(given) * weight;
      }
      break;
    }
    case Motion::Path: {
      TweenExtra& x = d.Extra();
      Vector3 origin(d.start);
      if (d.Has(kRelative))
        for (Vector3& p : x.points) p += origin;
      // The start comes first, so there is always at least one point for MotionValue to read.
      x.points.insert(x.points.begin(), origin);
      if (d.Has(kClosed)) x.points.push_back(origin);
      // Running distances: straight stretches of 3 and 4 give 0, 3, 7. MotionValue searches them
      // to keep the speed constant over stretches of different length.
      x.lengths.assign(x.points.size(), 0.f);
      for (size_t i = 1; i < x.points.size(); ++i)
        x.lengths[i] = x.lengths[i - 1] + Math::Distance(x.points[i - 1], x.points[i]);
      break;
    }
    // No letter count is -1, so the first update always builds the text, even for 0 letters.
    case Motion::Text: d.Extra().shownLetters = -1; break;
    case Motion::AxisAdd:
    case Motion::Punch:
    case Motion::Sequence: break;
  }
  d.Set(kStarted);
  d.loop = 0;
}

// Moves the motion by whole loops for incremental looping, so that each loop begins where the last
// ended; a negative count goes back. Motions not listed simply repeat in place.
void TweenSystem::Shift(TweenData& d, int64_t loops) {
  const float n = static_cast<float>(loops);
  switch (d.motion) {
    case Motion::Lerp:
    case Motion::Jump:
      // An Euler start of 0 with a change of 90 reaches 450 after five loops, which the wrap below
      // makes 90.
      d.start += d.change * n;
      // Endless spins would lose precision as the angles grow: whole turns change nothing.
      if (d.Has(kEuler))
        for (int i = 0; i < 3; ++i) d.start[i] = std::fmod(d.start[i], 360.f);
      break;
    case Motion::Slerp: {
      Quaternion s = ToQuat(d.start), e = ToQuat(d.change);
      // The turn of one loop in the start's own frame, applied n times to both ends, so the arc
      // keeps its size and axis.
      Quaternion k = Power(Math::Inverse(s) * e, loops);
      d.start = FromQuat(glm::normalize(s * k));
      d.change = FromQuat(glm::normalize(e * k));
      PrepareSlerp(d);
      break;
    }
    case Motion::AxisAdd: {
      Quaternion k = Power(Math::Euler(Vector3(d.change)), loops);
      Quaternion s = ToQuat(d.start);
      // Turns about the parent's axes multiply from the left, those about its own axes from the
      // right, as in MotionValue.
      d.start = FromQuat(glm::normalize(d.Has(kWorldAxes) ? k * s : s * k));
      break;
    }
    case Motion::Path:
      if (d.extra && !d.extra->points.empty()) {
        // From the first point to the last, so a closed path stays where it is. All points move
        // alike, and the measured lengths still hold.
        Vector3 step = (d.extra->points.back() - d.extra->points.front()) * n;
        for (Vector3& p : d.extra->points) p += step;
      }
      break;
    default: break;
  }
}

namespace {
// The ease at p, with the everyday curves inline.
inline float Eased(const TweenData& d, float p) {
  switch (d.ease) {
    case Ease::Linear: return p;
    case Ease::OutQuad: return p * (2.f - p);
    case Ease::InQuad: return p * p;
    default: return EaseValue(d.ease, p, d.overshoot, d.period);
  }
}
}  // namespace

// Finds the value at progress p, with e the eased progress. The tween must have started, since
// Shake and Path read points that Start prepared. Easing may take e outside 0..1: Lerp and Slerp
// follow it, while the motions that look up points or letters clamp it.
Vector4 TweenSystem::MotionValue(TweenData& d, float p, float e) {
  auto offset = [&](const Vector3& off) {
    return IsRotation(d.sink) ? FromQuat(ToQuat(d.start) * EulerQuat(off)) : d.start + Vector4(off, 0.f);
  };
  switch (d.motion) {
    case Motion::Lerp: return d.start + d.change * e;
    case Motion::Slerp:
      // Unclamped, so overshooting eases swing past the end along the same arc.
      if (d.aux.y == 0.f) return FromQuat(glm::normalize(ToQuat(d.start + (d.change - d.start) * e)));
      // The weights give exactly the start at e = 0 and the end at e = 1; aux holds the angle and
      // 1 / sin(angle) from PrepareSlerp.
      return (d.start * std::sin((1.f - e) * d.aux.x) + d.change * std::sin(e * d.aux.x)) * d.aux.y;
    case Motion::AxisAdd: {
      // The angles are scaled before they become a quaternion, so several turns survive: 720
      // degrees at e = 0.25 is a half turn.
      Quaternion turn = EulerQuat(Vector3(d.change) * e), s = ToQuat(d.start);
      return FromQuat(d.Has(kWorldAxes) ? turn * s : s * turn);
    }
    case Motion::Punch: return offset(Vector3(d.change) * PunchWave(e, d.aux.x, d.aux.y));
    case Motion::Shake: {
      const auto& pts = d.extra->points;
      const float steps = static_cast<float>(pts.size() - 1);
      float x = std::clamp(e, 0.f, 1.f) * steps;
      // At e = 1 the position falls on the last point. Holding the index one below keeps k + 1
      // inside the list: with 10 segments x = 10 gives i = 9 and a fraction of 1.
      float i = std::min(std::floor(x), steps - 1.f);
      size_t k = static_cast<size_t>(i);
      return offset(pts[k] + (pts[k + 1] - pts[k]) * (x - i));
    }
    case Motion::Jump: {
      Vector4 v = d.start + d.change * e;
      // Hops follow time, not the ease: each is a parabola of height `power`.
      float u = p * d.aux.y;
      // Only the fraction within the current hop counts. With 3 hops the end gives u = 3, which
      // becomes 0, so the jump lands on the ground; at u = 0.5 the factor below is 1, the full
      // height.
      u -= std::floor(u);
      v.y += d.aux.x * 4.f * u * (1.f - u);
      return v;
    }
    case Motion::Path: {
      const auto& pts = d.extra->points;
      const auto& len = d.extra->lengths;
      float dist = std::clamp(e, 0.f, 1.f) * len.back();
      // The first point farther than `dist`. The first length is 0 and dist is not negative, so i
      // is at least 1. With lengths 0, 3, 7 and e = 0.5, dist is 3.5, i is 2 and f is 0.125.
      size_t i = static_cast<size_t>(std::upper_bound(len.begin(), len.end(), dist) - len.begin());
      // At the full distance no point lies farther, so the last one is the answer.
      if (i >= pts.size()) return Vector4(pts.back(), 0.f);
      float seg = len[i] - len[i - 1];
      float f = seg > 0.f ? (dist - len[i - 1]) / seg : 1.f;
      return Vector4(pts[i - 1] + (pts[i] - pts[i - 1]) * f, 0.f);
    }
    case Motion::Text: {
      TweenExtra& x = *d.extra;
      int letters =
          static_cast<int>(std::floor(std::clamp(e, 0.f, 1.f) * static_cast<float>(x.text.letterCount()) + 1e-4f));
      // Builds the string and calls the game only when the number of letters changes, not every
      // frame. The small addition above keeps a product just under a whole number from losing a
      // letter.
      if (letters != x.shownLetters) {
        x.shownLetters = letters;
        x.text.Build(letters, x.shown);
        if (x.setText) {
          // Counted because game code may destroy objects: Update compares the count to know
          // whether targets it looked up earlier can still be used.
          ++_gameCalls;
          x.setText(x.shown);
        }
      }
      return Vector4(0.f);
    }
    case Motion::Sequence: break;
  }
  return Vector4(0.f);
}

[[gnu::always_inline]] inline void TweenSystem::Apply(TweenData& d, Object* target) {
  float p = d.duration > 0.f ? std::min(d.position / d.duration, 1.f) : 1.f;
  // Odd yoyo loops mirror the progress before the ease, so the way back retraces the same curve.
  if (d.loopType == LoopType::Yoyo && (d.loop & 1)) p = 1.f - p;
  const float e = Eased(d, p);
  Vector4 v = d.motion == Motion::Lerp ? d.start + d.change * e : MotionValue(d, p, e);
  if (d.sink == Sink::None) return;  // text and sequences write nothing themselves
  // Components of a quaternion lie between -1 and 1, and rounding them would wreck the rotation.
  if (d.Has(kSnapping) && d.type != TweenValueType::Rotation)
    for (int i = 0; i < 4; ++i) v[i] = std::round(v[i]);
  Write(d, target, v);
}

// ---- running

bool TweenSystem::TargetsAlive(const TweenData& d) const {
  // A sequence needs the targets of all its tweens, nested ones included: one that is gone ends
  // the whole sequence.
  if (d.Has(kHasTarget) && !Object::Resolve(d.target)) return false;
  if (d.motion == Motion::Sequence && d.extra)
    for (const SequenceItem& it : d.extra->items)
      if (it.slot && !TargetsAlive(*At(it.slot))) return false;
  return true;
}

// The outermost sequence that runs this tween, or the tween itself; slot 0 as parent ends the
// climb.
TweenData& TweenSystem::Root(TweenData& d) {
  TweenData* r = &d;
  while (r->parent) r = At(r->parent);
  return *r;
}

// Only marks the tween, so lists being walked do not move. Children are marked too, since nothing
// else would run or remove them once their sequence is gone.
void TweenSystem::KillSilently(TweenData& d) {
  d.Set(kDead);
  _anyDead = true;
  if (d.motion == Motion::Sequence && d.extra)
    for (const SequenceItem& it : d.extra->items)
      if (it.slot) KillSilently(*At(it.slot));
}

// Runs the callbacks for the state just reached. False means that a callback killed the tween, and
// callers must then stop working on it.
bool TweenSystem::Notify(TweenData& d) {
  const bool atEnd = d.loops >= 0 && d.loop >= d.loops - 1 && d.position >= d.duration;
  if (!d.extra) {
    d.Set(kAtEnd, atEnd);
    return true;
  }
  // A copy of the shared pointer keeps the function alive while it runs, even if it sets another
  // callback on its own tween.
  if (auto fn = d.extra->onUpdate) {
    ++_gameCalls;
    (*fn)();
    if (d.Has(kDead)) return false;
  }
  if (!atEnd) {
    // Leaving the end makes completion reportable again, as when a looping sequence rewinds a
    // child and plays it once more.
    d.Set(kAtEnd, false);
    return true;
  }
  if (d.Has(kAtEnd)) return true;
  // Set before the call: if the callback completes the tween itself, the Notify inside that finds
  // the flag and does not report a second time.
  d.Set(kAtEnd);
  if (auto fn = d.extra->onComplete) {
    ++_gameCalls;
    (*fn)();
    if (d.Has(kDead)) return false;
  }
  return true;
}

bool TweenSystem::Goto(TweenData& d, int64_t loop, float position) {
  if (d.motion == Motion::Sequence) return GotoSequence(d, loop, position);
  Object* target = nullptr;
  if (d.Has(kHasTarget) && !(target = Object::Resolve(d.target))) {
    // A child that lost its target takes the whole sequence with it, as TargetsAlive does.
    KillSilently(Root(d));
    return false;
  }
  return GotoValue(d, loop, position, target);
}

bool TweenSystem::GotoValue(TweenData& d, int64_t loop, float position, Object* target) {
  if (!d.Has(kStarted)) Start(d, target);
  // Must come before the loop is stored, since it needs the difference between the two.
  if (loop != d.loop && d.loopType == LoopType::Incremental) Shift(d, loop - d.loop);
  d.loop = loop;
  d.position = position;
  Apply(d, target);
  return Notify(d);
}

// Brings the sequence to a loop and position by playing the stretch of timeline in between, so
// that callbacks and tweens on the way are not missed. Loops are finished one at a time, then
// comes the rest of the last. False means the sequence died on the way.
bool TweenSystem::GotoSequence(TweenData& d, int64_t loop, float position) {
  if (d.Has(kHasTarget) && !Object::Resolve(d.target)) {
    KillSilently(Root(d));
    return false;
  }
  const bool started = d.Has(kStarted);
  int64_t l = started ? d.loop : 0;
  float t = started ? d.position : -1.f;  // -1: before anything, so callbacks at 0 run
  d.Set(kStarted);
  // The state being reached: a callback that completes the sequence carries on from here.
  d.loop = loop;
  d.position = position;
  const float len = d.duration;
  auto forward = [&](int64_t k) { return !(d.loopType == LoopType::Yoyo && (k & 1)); };
  // Turns seconds into a loop into time on the timeline: a backward loop at 1 of 5 stands at 4.
  // The -1 for "before anything" passes through.
  auto timeline = [&](int64_t k, float p) { return p < 0.f ? -1.f : forward(k) ? p : len - p; };
  while (l < loop) {
    if (!Seek(d, timeline(l, t), forward(l) ? len : 0.f)) return false;
    // Whole loops skipped in one frame show nothing; keep the parity for yoyo.
    int64_t left = loop - l;
    // With 5 loops left, l moves by 4 and then by 1 and is there; with 4 left it moves by 2 and 1,
    // and one more round follows. Callbacks inside the skipped loops do not run.
    if (left > 2) l += (left - 1) / 2 * 2;
    ++l;
    if (forward(l) && d.loopType != LoopType::Yoyo) {
      // Going backward runs no callbacks. Starting again from -1 then lets those at time 0 run in
      // the new loop.
      if (!Seek(d, len, -1.f)) return false;  // rewind: every tween back to its start value
      t = -1.f;
    } else {
      t = 0.f;
    }
  }
  if (!Seek(d, timeline(l, t), timeline(l, position))) return false;
  return Notify(d);
}

namespace {
// The loop and position a tween of a sequence has at `local` seconds into its part of the timeline.
void Split(const TweenData& c, float local, int64_t& loop, float& position) {
  const int64_t loops = std::max(c.loops, 1);
  if (c.duration <= 0.f) {
    // A tween without length is always at the end of its last loop.
    loop = loops - 1;
    position = 0.f;
    return;
  }
  // With a duration of 2 and 3 loops, 5 seconds give loop 2 at position 1. At 6 seconds n is 3,
  // and the tween rests at the end of loop 2 instead of starting a fourth.
  double n = std::floor((static_cast<double>(local) + kTimeTolerance) / c.duration);
  if (n >= static_cast<double>(loops)) {
    loop = loops - 1;
    position = c.duration;
  } else {
    loop = static_cast<int64_t>(n);
    position = std::max(0.f, static_cast<float>(local - n * c.duration));
  }
}
}  // namespace

// Plays the items between two times of the timeline, in either direction. False means that the
// sequence, or a tween it runs, was killed meanwhile.
bool TweenSystem::Seek(TweenData& seq, float from, float to) {
  if (from == to) return true;
  const auto& items = seq.extra->items;  // fixed once the sequence started
  if (from < to) {
    for (size_t i = 0; i < items.size(); ++i) {
      const SequenceItem& it = items[i];
      // The items are sorted by start, so none after this one has begun either.
      if (it.at > to) break;
      if (!it.slot) {
        // A callback runs when its time lies after `from` and up to and including `to`, so one
        // exactly on a frame's end runs then and not again in the next.
        if (from < it.at && it.callback) {
          auto fn = it.callback;
          ++_gameCalls;
          (*fn)();
          if (seq.Has(kDead)) return false;
        }
        continue;
      }
      if (from >= it.at + it.length) continue;  // done before
      TweenData& c = *At(it.slot);
      int64_t l;
      float p;
      // Cut to the item's length, so a tween passed over within one frame still lands on its end
      // value.
      Split(c, std::min(to - it.at, it.length), l, p);
      if (!Goto(c, l, p) || seq.Has(kDead)) return false;
    }
  } else {
    // Last to first, so when several tweens drive the same value the earliest writes last and its
    // start value remains.
    for (size_t i = items.size(); i-- > 0;) {
      const SequenceItem& it = items[i];
      if (!it.slot || from <= it.at || to >= it.at + it.length) continue;
      TweenData& c = *At(it.slot);
      // A tween that never started has changed nothing, and starting it here would read a start
      // value too early.
      if (!c.Has(kStarted)) continue;
      int64_t l;
      float p;
      // A rewind to -1 becomes 0 here and puts the tween on its start value.
      Split(c, std::max(to - it.at, 0.f), l, p);
      if (!Goto(c, l, p) || seq.Has(kDead)) return false;
    }
  }
  return true;
}

// Moves one top-level tween on by dt. The target of a plain tween comes already resolved from the
// caller; a sequence checks those of all its tweens itself.
void TweenSystem::Step(TweenData& d, float dt, Object* target) {
  const bool alive = d.motion == Motion::Sequence ? TargetsAlive(d) : !d.Has(kHasTarget) || target;
  if (!alive) {
    KillSilently(d);
    return;
  }
  if (!(dt > 0.f)) return;  // time scale 0 freezes game-time tweens
  const bool started = d.Has(kStarted);
  if (!started) {
    if (d.delay > kTimeTolerance) {
      d.delay -= dt;
      if (d.delay > kTimeTolerance) return;
      // The time left over after the delay goes to the tween: a delay of 0.1 and a frame of 0.25
      // give it 0.15.
      dt = std::max(-d.delay, 0.f);
    }
    d.delay = 0.f;
    // Endless loops of no length could never advance, and the loop number below would come out as
    // -2.
    if (d.loops < 0 && d.duration <= 0.f) {
      Log::Warning(Describe(d.kind, Object::Resolve(d.target)) + ": endless loops need a duration; it plays once");
      d.loops = 1;
    }
  }
  int64_t loop = started ? d.loop : 0;
  float pos = (started ? d.position : 0.f) + dt;
  bool done = false;
  if (d.duration <= 0.f) {
    loop = d.loops - 1;
    pos = 0.f;
    done = true;
  } else if (pos + kTimeTolerance >= d.duration) {
    // How many loop ends this step passes. With duration 1, position 0.9 and dt 1.3, pos is 2.2
    // and n is 2: out of 5 loops it goes on in loop 2 at 0.2, out of 2 it stops at the end of loop
    // 1.
    double n = std::floor((static_cast<double>(pos) + kTimeTolerance) / d.duration);
    if (d.loops >= 0 && n > static_cast<double>(d.loops - 1 - loop)) {
      loop = d.loops - 1;
      pos = d.duration;
      done = true;
    } else {
      loop += static_cast<int64_t>(n);
      pos = std::max(0.f, static_cast<float>(pos - n * d.duration));
    }
  }
  if (!(d.motion == Motion::Sequence ? GotoSequence(d, loop, pos) : GotoValue(d, loop, pos, target))) return;
  if (done) {
    // Marked only after the callbacks, so the tween's handle still works inside its own completion
    // callback.
    d.Set(kDead);
    _anyDead = true;
  }
}

// Runs one pass over the tweens present at its start; those made meanwhile wait in the incoming
// list until Merge. Dead tweens are then removed, but only by the outermost user of the lists.
void TweenSystem::Update(float deltaTime, float unscaledDeltaTime) {
  ++_busy;
  const size_t n = _tweens.size();
  // The pass works ahead of itself, so the loads of one tween overlap the work of those before it:
  // while a group runs, the target objects of the next group are looked up (and fetched), and the
  // handle entries of the group after that are fetched.
  constexpr size_t kGroup = 8;
  // Two sets in turn: one serves the running group while the other is filled for the next.
  struct Looked {
    Object* targets[kGroup];
    uint64_t calls;
  } looked[2];
  Handle handles[kGroup];
  auto gather = [&](size_t base) {
    const size_t count = std::min(kGroup, n - base);
    for (size_t k = 0; k < count; ++k) {
      const TweenData& d = _tweens[base + k];
      handles[k] = (d.flags & kHasTarget) ? d.target : Handle{};
    }
    return count;
  };
  auto lookUp = [&](size_t base, Looked& out) {
    // Taken before the look-up, so any counted game call after this point shows as a difference.
    out.calls = _gameCalls;
    const size_t count = gather(base);
    Object::ResolveAll(handles, count, out.targets);
    for (size_t k = 0; k < count; ++k)
      if (const Object* o = out.targets[k]) {
        // A transform's pose and dirty flag lie in its first three lines (the position starts in
        // the first); a component's fields start in the second. Fewer prefetches in flight do better.
        const char* p = reinterpret_cast<const char*>(o);
        const Sink sink = _tweens[base + k].sink;
        if (sink == Sink::LocalPosition || sink == Sink::Position) __builtin_prefetch(p, 1);
        __builtin_prefetch(p + 64, 1);
        __builtin_prefetch(p + 128, 1);
      }
  };
  if (n > 0) {
    Object::PrefetchHandles(handles, gather(0));
    if (n > kGroup) Object::PrefetchHandles(handles, gather(kGroup));
    lookUp(0, looked[0]);
  }
  for (size_t base = 0, group = 0; base < n; base += kGroup, ++group) {
    if (base + 2 * kGroup < n) Object::PrefetchHandles(handles, gather(base + 2 * kGroup));
    if (base + kGroup < n) lookUp(base + kGroup, looked[(group + 1) & 1]);
    const Looked& now = looked[group & 1];
    for (size_t i = base, end = std::min(n, base + kGroup); i < end; ++i) {
      TweenData& d = _tweens[i];
      if (d.flags & (kDead | kChild)) continue;
      // A callback run since the look-up may have destroyed the target: look again then, and always
      // for tweens with callbacks of their own. (Destroyed objects are freed at the end of the frame,
      // or at once by a quit.)
      Object* target = now.targets[i - base];
      if ((now.calls != _gameCalls || d.Has(kCallbacks) || _world.quitting()) && d.Has(kHasTarget))
        target = Object::Resolve(d.target);
      const float dt = d.Has(kUnscaled) ? unscaledDeltaTime : deltaTime;
      // Most frames of most tweens: inside a loop, with nothing to start, shift or report.
      if ((d.flags & (kStarted | kCallbacks)) == kStarted && d.motion != Motion::Sequence && dt > 0.f &&
          (target || !d.Has(kHasTarget)) && d.position + dt + kTimeTolerance < d.duration) {
        // The condition above leaves out unstarted tweens, loop ends, sequences and callbacks, so
        // neither Start, Shift nor Notify could have anything to do here.
        d.position += dt;
        Apply(d, target);
        continue;
      }
      Step(d, dt, target);
    }
  }
  --_busy;
  if (_busy > 0) return;
  if (_anyDead) {
    // Stable, so the order of making (later wins) holds.
    size_t j = 0;
    for (size_t i = 0; i < _tweens.size(); ++i) {
      TweenData& d = _tweens[i];
      if (d.Has(kDead)) {
        // Must come before the entry is overwritten, since it needs the handles stored in it.
        CountTarget(d, -1);
        Release(d.slot);
        continue;
      }
      if (i != j) _tweens[j] = std::move(d);
      // The tween has moved, and its slot has to follow or handles and sequences would reach a
      // different one.
      _slots[_tweens[j].slot].index = static_cast<uint32_t>(j);
      ++j;
    }
    _tweens.resize(j);
    _anyDead = false;
  }
  Merge();
}

// A quick test that spares walking the list. It goes by index alone, so a yes only means maybe;
// Matches compares the whole handle.
bool TweenSystem::Targeted(const Object& target) const {
  const uint32_t index = target.handle().index;
  return index < _byTarget.size() && _byTarget[index] > 0;
}

void TweenSystem::SetTarget(TweenData& d, const Object& target) {
  d.target = target.handle();
  d.owner = OwnerOf(&target);
  // Set before counting, since CountTarget ignores tweens without this flag.
  d.Set(kHasTarget);
  CountTarget(d, 1);
}

void TweenSystem::CountTarget(const TweenData& d, int delta) {
  if (!d.Has(kHasTarget)) return;
  // A tween on a component counts for the component and for its game object, so either can be
  // asked about; one on a game object itself counts once.
  for (uint32_t index : {d.target.index, d.owner.index}) {
    if (index >= _byTarget.size()) _byTarget.resize(size_t(index) + 1, 0);
    _byTarget[index] = uint32_t(int64_t(_byTarget[index]) + delta);
    if (d.owner.index == d.target.index) break;  // once for a tween on an object itself
  }
}

void TweenSystem::Release(uint32_t slot) {
  Slot& s = _slots[slot];
  s.used = false;
  s.incoming = false;
  // Makes every handle to the old tween stale before the slot is handed out again.
  ++s.generation;
  _freeSlots.push_back(slot);
}

void TweenSystem::Merge() {
  // While anything uses the lists, growing the main one could move entries that are still referred
  // to; whoever finishes last calls this again.
  if (_busy > 0 || _incoming.empty()) return;
  for (TweenData& d : _incoming) {
    // Made and killed before it ever joined the main list, so it is released here instead of by
    // the sweep.
    if (d.Has(kDead)) {
      CountTarget(d, -1);
      Release(d.slot);
      continue;
    }
    Slot& s = _slots[d.slot];
    s.incoming = false;
    s.index = static_cast<uint32_t>(_tweens.size());
    _tweens.push_back(std::move(d));
  }
  _incoming.clear();
}

// ---- control

void TweenSystem::Complete(TweenData& tween) {
  TweenData& d = Root(tween);
  if (d.Has(kDead)) return;
  if (!TargetsAlive(d)) {
    KillSilently(d);
    return;
  }
  ++_busy;
  int64_t loop;
  if (d.loops >= 0) {
    loop = d.loops - 1;
  } else {
    // Endless: where the running loop ends going forward.
    loop = d.Has(kStarted) ? d.loop : 0;
    // An odd yoyo loop runs backward, so it ends with the next one: during loop 3 it takes the end
    // of loop 4, which is the end value.
    if (d.loopType == LoopType::Yoyo && (loop & 1)) ++loop;
  }
  d.delay = 0.f;
  bool alive = Goto(d, loop, d.duration);
  // Notify never sees an endless tween as at its end, so the completion callback is called here,
  // with the flag set first to keep it to one call.
  if (alive && d.loops < 0 && !d.Has(kAtEnd) && d.extra && d.extra->onComplete) {
    d.Set(kAtEnd);
    auto fn = d.extra->onComplete;
    ++_gameCalls;
    (*fn)();
  }
  KillSilently(d);
  --_busy;
  Merge();
}

bool TweenSystem::Matches(const TweenData& d, const Object* target, bool isObject, const TweenKind* kind) const {
  if (d.motion == Motion::Sequence) {
    // For a game object the owner counts too, so tweens on its components match as well.
    bool own = target ? (d.target == target->handle() || (isObject && d.owner == target->handle())) : true;
    if (own && (!kind || *kind == TweenKind::Sequence)) return true;
    if (!target && !kind) return true;
    // One matching tween inside is enough, and so killing by target or kind ends the whole
    // sequence around it.
    if (d.extra)
      for (const SequenceItem& it : d.extra->items)
        if (it.slot && Matches(*At(it.slot), target, isObject, kind)) return true;
    return false;
  }
  if (kind && d.kind != *kind) return false;
  if (!target) return true;
  return d.target == target->handle() || (isObject && d.owner == target->handle());
}

int TweenSystem::KillMatching(const Object* target, const TweenKind* kind, bool complete) {
  // A null target stands for every tween, so only a real one can be ruled out by the count.
  if (target && !Targeted(*target)) return 0;  // no tween names it: the list need not be walked
  const bool isObject = dynamic_cast<const GameObject*>(target) != nullptr;
  int count = 0;
  ++_busy;  // completions call game code; the lists stay put meanwhile
  auto visit = [&](TweenData& d) {
    // Children are reached through their sequence, so each sequence counts as one.
    if (d.flags & (kDead | kChild)) return;
    if (!Matches(d, target, isObject, kind)) return;
    ++count;
    if (complete)
      Complete(d);
    else
      KillSilently(d);
  };
  // Only the tweens there now: a tween a completion callback starts is a new wish of the game.
  const size_t n = _tweens.size(), m = _incoming.size();
  for (size_t i = 0; i < n; ++i) visit(_tweens[i]);
  // Filled when the call comes from a callback during the pass; these tweens are already running
  // as far as the game is concerned.
  for (size_t i = 0; i < m; ++i) visit(_incoming[i]);
  --_busy;
  Merge();
  return count;
}

int TweenSystem::Kill(const Object* target, bool complete) {
  // Without this a null target would reach KillMatching, where it means every tween.
  if (!target) return 0;
  return KillMatching(target, nullptr, complete);
}

int TweenSystem::Kill(const Object* target, TweenKind kind, bool complete) {
  if (!target) return 0;
  return KillMatching(target, &kind, complete);
}

int TweenSystem::KillAll(bool complete) { return KillMatching(nullptr, nullptr, complete); }

int TweenSystem::CountMatching(const Object* target, const TweenKind* kind) const {
  // Follows the same rules as KillMatching: sequences count as one and dead tweens awaiting
  // removal not at all.
  if (target && !Targeted(*target)) return 0;
  const bool isObject = dynamic_cast<const GameObject*>(target) != nullptr;
  int count = 0;
  auto visit = [&](const TweenData& d) {
    if (!(d.flags & (kDead | kChild)) && Matches(d, target, isObject, kind)) ++count;
  };
  for (const TweenData& d : _tweens) visit(d);
  for (const TweenData& d : _incoming) visit(d);
  return count;
}

int TweenSystem::Count(const Object* target) const { return CountMatching(target, nullptr); }
int TweenSystem::Count(const Object* target, TweenKind kind) const { return CountMatching(target, &kind); }

}  // namespace fs
