/*
 * Reduces a world's simulation state to one 64-bit number by which two runs can be compared.
 * StateChecksum feeds a single Hash with the clock, screen size and random state, then walks the
 * object tree through Objects and Components, and ends with tweens and delayed calls. The order of
 * the values is part of the result, so adding, removing or moving one changes the checksums, and
 * those in existing recordings no longer match. Tracing only adds text: the returned value is the
 * same with or without it.
 */
#include "app/StateChecksum.h"

#include <cstdio>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/CharConv.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"

namespace fs {

namespace {

// FNV-1a over the exact bits of every value: -0 and 0 differ, as they may in a later step.
// With a part open, every value also goes into the part's own hash.
class Hash {
 public:
  explicit Hash(std::string* parts) : _parts(parts) {}
  // Bytes go in as they lie in memory, so checksums compare only between machines of the same byte
  // order.
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) _h = (_h ^ b[i]) * 1099511628211ull;
    if (_parts)
      for (size_t i = 0; i < n; ++i) _part = (_part ^ b[i]) * 1099511628211ull;
  }
  bool tracing() const { return _parts != nullptr; }
  // Ends the open part (if any) with a line and opens the next one.
  void Part(const std::string& name) {
    if (!_parts) return;
    EndPart();
    _partName = name;
  }
  void EndPart() {
    // An empty name means that no part is open, as before the first Part call.
    if (!_parts || _partName.empty()) return;
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(_part));
    *_parts += _partName + " " + hex + "\n";
    _part = kBasis;
    _partName.clear();
  }
  void U64(uint64_t v) { Bytes(&v, sizeof v); }
  void F(float v) { U64(std::bit_cast<uint32_t>(v)); }
  void D(double v) { U64(std::bit_cast<uint64_t>(v)); }
  void B(bool v) { U64(v ? 1 : 0); }
  void V(const Vector3& v) {
    F(v.x);
    F(v.y);
    F(v.z);
  }
  void V(const Vector2& v) {
    F(v.x);
    F(v.y);
  }
  void Q(const Quaternion& q) {
    F(q.x);
    F(q.y);
    F(q.z);
    F(q.w);
  }
  void S(const std::string& s) {
    // The length goes first so that neighbouring strings cannot run together: "ab", "c" and "a",
    // "bc" feed different bytes.
    U64(s.size());
    Bytes(s.data(), s.size());
  }
  uint64_t value() const { return _h; }

 private:
  static constexpr uint64_t kBasis = 1469598103934665603ull;
  uint64_t _h = kBasis, _part = kBasis;
  std::string* _parts;
  std::string _partName;
};

// Every component adds its enabled flag; only the types matched below add more, through the first
// cast that succeeds.
void Components(Hash& h, const GameObject& o, const std::string& path) {
  for (const auto& owned : o.components()) {
    const Component* c = owned.get();
    if (h.tracing()) h.Part(path + " " + c->typeName());
    h.B(c->enabled());
    if (auto* m = dynamic_cast<const CharacterMotor*>(c)) {
      h.V(m->velocity());
    } else if (auto* b = dynamic_cast<const Rigidbody*>(c)) {
      h.V(b->velocity());
      h.V(b->angularVelocity());
    } else if (auto* p = dynamic_cast<const PlayerTPS*>(c)) {
      h.F(p->currentHP);
      h.F(p->currentExtraHP);
      h.F(p->currentShieldHP);
      h.B(p->invincible);
    } else if (auto* pc = dynamic_cast<const PlayerControllerTPS*>(c)) {
      h.B(pc->canMove);
      h.B(pc->canDive);
      h.B(pc->canSprint);
      h.B(pc->cantStick);
      h.F(pc->timerSprint);
      h.F(pc->diveBoostEndTime);
      h.F(pc->_yVelocity);
      h.V(pc->_internalVelocity);
      h.V(pc->moveInput);
    } else if (auto* a = dynamic_cast<const Animator*>(c)) {
      double current = 0, previous = 0;
      float fade = 0;
      a->PeekClocks(current, previous, fade);
      h.D(current);
      h.D(previous);
      h.F(fade);
    }
  }
}

void Objects(Hash& h, const Transform& t, const std::string& parent) {
  const GameObject& o = t.gameObject();
  std::string path;
  // The path is built only for a trace; otherwise it stays empty and is passed down empty.
  if (h.tracing()) {
    path = parent.empty() ? o.name() : parent + "/" + o.name();
    char at[96];
    // Nine significant digits are enough to tell any two different floats apart.
    std::snprintf(at, sizeof at, " at %.9g %.9g %.9g", t.position().x, t.position().y, t.position().z);
    h.Part(path + at);
  }
  h.S(o.name());
  h.B(o.activeSelf());
  h.V(t.position());
  h.Q(t.rotation());
  h.V(t.localScale());
  Components(h, o, path);
  // The count fixes the shape of the tree: A over B over C gives 1, 1, 0, while A over both B and
  // C gives 2, 0, 0. In a trace it falls into the last component's part, or the object's own when
  // it has no components.
  h.U64(t.children().size());
  for (const Transform* c : t.children()) Objects(h, *c, path);
}

}  // namespace

uint64_t StateChecksum(World& world, std::string* parts) {
  Hash h(parts);
  h.Part("clock");
  const Clock& clock = world.clock();
  h.U64(static_cast<uint64_t>(clock.frameCount));
  h.D(clock.time);
  h.D(clock.fixedTime);
  h.D(clock.fixedAccumulator);
  h.F(clock.timeScale);
  h.U64(static_cast<uint64_t>(world.screenWidth()));
  h.U64(static_cast<uint64_t>(world.screenHeight()));
  h.Part("random");
  uint32_t random[4];
  Random::PeekState(random);
  h.Bytes(random, sizeof random);
  // No new part is open yet, so in a trace the root count goes into the "random" line.
  h.U64(world.roots().size());
  for (const Transform* root : world.roots()) Objects(h, *root, {});
  h.Part("tweens");
  if (const TweenSystem* tweens = world.FindModule<TweenSystem>())
    tweens->ForEachClock([&h](float position, float delay) {
      h.F(position);
      h.F(delay);
    });
  h.Part("delayed calls");
  world.scheduler().ForEachPending([&h](double due, bool unscaled) {
    h.D(due);
    h.B(unscaled);
  });
  // No further Part call follows that would write out the last part's line.
  h.EndPart();
  return h.value();
}

}  // namespace fs
