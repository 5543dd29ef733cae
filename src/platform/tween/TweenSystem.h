#pragma once
// TweenSystem: the tweens of one world (World::GetModule<TweenSystem>()). Keeps every tween in one
// contiguous list and runs them at Phase::Tweens, after the frame's delayed calls: game-time tweens by
// the frame's scaled delta, unscaled ones by the real delta (time scale 0 freezes only the former).
// - Tweens run in the order they were made, so of two tweens on one property the later-made one wins
//   each frame.
// - A tween made before the pass advances in that frame; one made during the pass (in a tween
//   callback) joins after it and starts in the next frame. Kills and completions made inside a
//   callback take effect at once; the list itself changes only after the pass.
// - A tween whose target is gone is dropped silently, without callbacks. Tweens keep running while
//   their target object is inactive.
// Game code uses the shortcuts of Tweens; a module adds its own typed shortcuts through the To
// overloads below, with its own TweenKind. Setters (property functions and closures) set values: an
// object they destroy stops its tweens from the next frame on (callbacks may destroy at once).
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenData.h"

namespace fs {

class World;

class TweenSystem {
 public:
  explicit TweenSystem(World& world);
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // ---- creation
  // From the target's property (read when the tween starts) to `end` over `duration` seconds, through
  // plain functions. The target is weak: the tween is dropped silently once it is gone.
  Tween To(const Object& target, TweenKind kind, TweenValueType type, TweenProperty property, const Vector4& end,
           float duration);
  // The same through closures. With a target, the tween lives no longer than it; without one, the
  // closures must stay valid for as long as the tween runs.
  Tween To(std::function<Vector4()> get, std::function<void(const Vector4&)> set, TweenValueType type,
           const Vector4& end, float duration, const Object* target = nullptr, TweenKind kind = TweenKind::Value);
  Sequence NewSequence(const Object* target = nullptr);

  // ---- killing
  // Stops the tweens and sequences on `target` (for a game object, also those on its components and
  // transform) and the sequences holding a tween on it; values stay where they are, no callbacks.
  // With complete, each jumps to its end and calls its completion callback first. Returns how many
  // top-level tweens and sequences it stopped.
  int Kill(const Object* target, bool complete = false);
  // The same for one kind (a sequence matches when it holds a tween of that kind on the target).
  int Kill(const Object* target, TweenKind kind, bool complete = false);
  int KillAll(bool complete = false);

  // ---- queries
  // Running top-level tweens and sequences on `target`, matched as Kill does; all of them for null.
  int Count(const Object* target = nullptr) const;
  int Count(const Object* target, TweenKind kind) const;
  // Stored tweens, finished ones included until the end of the next pass (for tests).
  size_t storedCount() const { return _tweens.size() + _incoming.size(); }
  // Calls `f(position, delay)` with the clock of every stored tween, in order (the state checks of
  // replays).
  template <class F>
  void ForEachClock(F&& f) const {
    for (const TweenData& d : _tweens) f(d.position, d.delay);
    for (const TweenData& d : _incoming) f(d.position, d.delay);
  }

  // ---- frame
  // Runs every tween by these deltas (the world calls this at Phase::Tweens).
  void Update(float deltaTime, float unscaledDeltaTime);

  // ---- used by Tween, Sequence and Tweens
  static TweenSystem* Find(uint32_t id);
  uint32_t id() const { return _id; }
  World& world() const { return _world; }
  TweenData* Resolve(uint32_t slot, uint32_t generation);
  // A fresh tween (kept aside while a pass or callback runs); an invalid duration is logged and 0.
  TweenData& New(const Object* target, TweenKind kind, float duration);
  // Gives a tween made without one its target (and the target's object as its owner).
  void SetTarget(TweenData& d, const Object& target);
  Tween HandleOf(const TweenData& d) const { return Tween(_id, d.slot, d.generation); }
  TweenData& Root(TweenData& d);
  void Complete(TweenData& d);
  void KillSilently(TweenData& d);
  // Writes the start value given by From to the target at once.
  void ApplyFrom(TweenData& d);
  bool AddToSequence(TweenData& sequence, TweenData& child, float at, bool join);
  uint32_t NextSeed() { return ++_shakeSeed; }
  void AddCallback(TweenData& sequence, float at, std::function<void()> fn);

 private:
  struct Slot {
    uint32_t generation = 1;
    uint32_t index = 0;
    bool used = false;
    bool incoming = false;
  };

  TweenData* At(uint32_t slot);
  const TweenData* At(uint32_t slot) const;
  void Step(TweenData& d, float dt, Object* target);
  // Moves a tween to (loop, position): reads its start when first reached, writes the value and calls
  // its callbacks. False when it died on the way (its target is gone, or a callback killed it).
  bool Goto(TweenData& d, int64_t loop, float position);
  bool GotoValue(TweenData& d, int64_t loop, float position, Object* target);
  bool GotoSequence(TweenData& d, int64_t loop, float position);
  // Moves a sequence's timeline from `from` to `to` seconds (-1: before anything).
  bool Seek(TweenData& sequence, float from, float to);
  // Update and completion callbacks after a move; false when the tween died in one.
  bool Notify(TweenData& d);
  void Start(TweenData& d, Object* target);
  void Apply(TweenData& d, Object* target);
  Vector4 MotionValue(TweenData& d, float progress, float eased);
  // Incremental loops: moves start and end by `loops` loops.
  void Shift(TweenData& d, int64_t loops);
  Vector4 Read(const TweenData& d, Object* target) const;
  void Write(const TweenData& d, Object* target, const Vector4& value);
  bool TargetsAlive(const TweenData& d) const;
  bool Matches(const TweenData& d, const Object* target, bool isObject, const TweenKind* kind) const;
  int KillMatching(const Object* target, const TweenKind* kind, bool complete);
  int CountMatching(const Object* target, const TweenKind* kind) const;
  void Release(uint32_t slot);
  // Moves the tweens made while busy into the list, once nothing walks it.
  void Merge();

  World& _world;
  uint32_t _id;
  std::vector<TweenData> _tweens;   // in order of making
  std::deque<TweenData> _incoming;  // made while busy; addresses stay put until merged
  std::vector<Slot> _slots;
  std::vector<uint32_t> _freeSlots;
  // How many stored tweens (any state, sequence items too) have an object of this handle index as
  // their target or owner: a kill or count by target skips the whole list when it is 0.
  std::vector<uint32_t> _byTarget;
  void CountTarget(const TweenData& d, int delta);
  bool Targeted(const Object& target) const;
  int _busy = 0;            // a pass, completion or callback is running
  uint64_t _gameCalls = 0;  // calls out to game code (callbacks, setters): targets may be gone since
  uint32_t _shakeSeed = 0;
  bool _anyDead = false;
};

}  // namespace fs
