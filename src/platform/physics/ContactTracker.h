#pragma once
// ContactTracker: turns the simulation's contact manifolds into enter, stay and exit callbacks
// (internal to the physics module).
//
// A collider pair touches in a step when one of its manifold points has a distance of 0 or less
// after that step (Bullet keeps points a little beyond contact for a while; they do not count).
// Pairs are kept per collider pair: a body with several colliders has a pair per collider. Each
// step, after the scan, exits go out first, then enters, then stays (triggers only), each in the
// order the pairs began. A pair involving a trigger is a trigger pair, otherwise a collision pair;
// when that changes while touching, the old kind exits and the new kind enters.
// A collider that leaves the simulation (disabled, deactivated, destroyed) ends its pairs at once:
// exit goes to the sides that were told of the enter and are still there. Callbacks go to every
// enabled component of an active object; a pair that ends during a callback gets no later enter or
// stay.
#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"

namespace fs {

class Collider;
class PhysicsWorld;

class ContactTracker {
 public:
  explicit ContactTracker(PhysicsWorld& physics);

  // ---- per step
  void Scan();     // after a step: which pairs touch now
  void Deliver();  // the enter, stay and exit callbacks of the last scan

  // ---- leaving
  // `collider` leaves the simulation: its pairs end now.
  void EndPairsOf(Collider& collider);

  size_t count() const { return _pairs.size(); }

 private:
  enum class Kind : uint8_t { Enter, Stay, Exit };
  struct Contact {
    Vector3 pointOnA{0.f}, pointOnB{0.f};
    Vector3 normal{0.f};            // on B, pointing towards A
    Vector3 relativeVelocity{0.f};  // A's minus B's
  };
  struct Pair {
    Collider* a;  // the one created first
    Collider* b;
    uint64_t key;
    uint64_t serial;
    uint64_t seen;
    bool trigger;
    uint8_t told;  // bit 0: A was told of the enter, bit 1: B
    bool fresh;
    Contact contact;
  };
  struct Event {
    Kind kind;
    bool trigger;
    uint8_t told;
    uint64_t key;
    uint64_t serial;
    uint32_t index;  // of the pair, while no pair ended since the scan
    // Events live within one fixed step; a collider destroyed meanwhile stays readable until the
    // end of the frame, so destroyed() tells.
    Collider* a;
    Collider* b;
    Contact contact;
  };

  Event MakeEvent(Kind kind, const Pair& p, size_t index) const;
  void Send(const Event& e);
  // Calls every enabled component of `self`'s object; false when the pair ended meanwhile.
  bool SendSide(const Event& e, bool sideA);
  // The event's pair if it is still going (null once it ended).
  Pair* Find(const Event& e);
  void RemoveAt(size_t i);

  PhysicsWorld& _physics;
  std::vector<Pair> _pairs;
  // The index's nodes come from a pool that keeps them: pairs begin and end all the time (a walk over
  // the ground), and a new one must not cost an allocation.
  std::pmr::unsynchronized_pool_resource _indexNodes;
  std::pmr::unordered_map<uint64_t, uint32_t> _index{&_indexNodes};
  std::vector<Event> _exits, _enters, _stays;
  uint64_t _stamp = 0;
  uint64_t _serials = 0;
  uint64_t _ended = 0;        // pairs ended so far (tells a callback loop that it must look again)
  uint64_t _endedAtScan = 0;  // while equal to _ended, the events' pair indices hold
};

}  // namespace fs
