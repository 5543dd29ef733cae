/*
 * Turns Bullet's contact manifolds into callbacks in two stages: Scan updates the stored pairs and
 * queues events, and Deliver sends them. EndPairsOf bypasses the queues, dropping a collider's
 * pairs and sending their exits at once, even from inside a callback. Since _pairs can change
 * during delivery, events carry copies of the contact data and reach their pair only through Find.
 * _index maps a pair's key to its position in _pairs, so both must change together.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/physics/BulletScene.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace fs {
namespace {

Vector3 VelocityOf(const ColliderEntry& e) {
  // By the time Scan runs, the solver has already changed a dynamic body's velocity, so the one
  // saved before the step is used; a kinematic body's is read directly.
  if (e.body) return e.body->kinematic ? FromBt(e.body->object->getLinearVelocity()) : e.body->velocityBeforeStep;
  if (e.motor) return e.motor->velocity();
  return Vec3::zero;
}

}  // namespace

ContactTracker::ContactTracker(PhysicsWorld& physics) : _physics(physics) {}

// ---- per step

void ContactTracker::Scan() {
  // A new stamp makes every stored pair count as unseen without a pass to reset them. The first
  // scan uses 1, so a new pair's 0 never looks seen.
  ++_stamp;
  btCollisionDispatcher& dispatcher = _physics.scene().dispatcher();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btManifoldPoint* touching = nullptr;
    for (int j = 0, n = m->getNumContacts(); j < n; ++j)
      if (m->getContactPoint(j).getDistance() <= 0.f) {
        touching = &m->getContactPoint(j);
        break;
      }
    if (!touching) continue;
    ColliderEntry* e0 = BulletScene::EntryOf(m->getBody0(), touching->m_index0);
    ColliderEntry* e1 = BulletScene::EntryOf(m->getBody1(), touching->m_index1);
    if (!e0 || !e1 || e0 == e1) continue;
    // A is the collider made first, so the order of callbacks does not depend on Bullet's.
    bool swapped = e1->id < e0->id;
    ColliderEntry& ea = swapped ? *e1 : *e0;
    ColliderEntry& eb = swapped ? *e0 : *e1;
    bool trigger = ea.trigger || eb.trigger;
    // The smaller handle goes in the upper half, so both orders give one key: handles 7 and 3
    // become (3 << 32) | 7 either way.
    uint64_t key = (static_cast<uint64_t>(std::min(ea.handleIndex, eb.handleIndex)) << 32) |
                   std::max(ea.handleIndex, eb.handleIndex);
    auto [it, inserted] = _index.try_emplace(key, static_cast<uint32_t>(_pairs.size()));
    if (inserted) _pairs.push_back(Pair{ea.collider, eb.collider, key, ++_serials, 0, trigger, 0, true, {}});
    Pair& p = _pairs[it->second];
    if (p.seen == _stamp) continue;  // one more manifold of a pair already seen (compound parts, meshes)
    p.seen = _stamp;
    // The exit is queued first because MakeEvent copies the old kind and told bits, which the next
    // lines overwrite. The new serial sets the restarted pair apart from the old one.
    if (p.trigger != trigger) {
      _exits.push_back(MakeEvent(Kind::Exit, p, 0));
      p.trigger = trigger;
      p.told = 0;
      p.fresh = true;
      p.serial = ++_serials;
    }
    if (trigger) continue;  // trigger callbacks carry no contact
    Contact& c = p.contact;
    // Bullet's A and B follow its own body order, so when the entries were swapped the points
    // trade places and the normal flips to keep pointing from our B to our A.
    c.pointOnA = FromBt(swapped ? touching->m_positionWorldOnB : touching->m_positionWorldOnA);
    c.pointOnB = FromBt(swapped ? touching->m_positionWorldOnA : touching->m_positionWorldOnB);
    c.normal = FromBt(touching->m_normalWorldOnB) * (swapped ? -1.f : 1.f);
    // Taken only when the pair begins. Points and normal are refreshed each step, so a later exit
    // reports the last touching points with the velocity of the first touch.
    if (p.fresh && !trigger) c.relativeVelocity = VelocityOf(ea) - VelocityOf(eb);
  }
  // Pairs not seen end, new ones enter, touching triggers stay; survivors keep the order they began in.
  size_t kept = 0;
  // Compacts in place: with pairs 0, 1, 2 and 1 unseen, pair 2 moves to slot 1 and its index entry
  // follows. Events are given `kept`, the position after the move.
  for (size_t i = 0; i < _pairs.size(); ++i) {
    Pair& p = _pairs[i];
    if (p.seen != _stamp) {
      _exits.push_back(MakeEvent(Kind::Exit, p, 0));
      _index.erase(p.key);
      ++_ended;
      continue;
    }
    if (p.fresh) {
      p.fresh = false;
      _enters.push_back(MakeEvent(Kind::Enter, p, kept));
    } else if (p.trigger) {
      _stays.push_back(MakeEvent(Kind::Stay, p, kept));
    }
    if (kept != i) {
      _pairs[kept] = p;
      _index[p.key] = static_cast<uint32_t>(kept);
    }
    ++kept;
  }
  _pairs.resize(kept);
  // Set after the removals above, so pairs ended by this scan do not make the new events' indices
  // look stale.
  _endedAtScan = _ended;
}

void ContactTracker::Deliver() {
  // Taken out first: a callback never sees these lists change under it.
  std::vector<Event> exits, enters, stays;
  exits.swap(_exits);
  enters.swap(_enters);
  stays.swap(_stays);
  for (const Event& e : exits) Send(e);
  for (const Event& e : enters) Send(e);
  for (const Event& e : stays) Send(e);
  // Keep the storage for the next step.
  exits.clear();
  enters.clear();
  stays.clear();
  // A list that a callback has filled meanwhile keeps its contents; swapping it out would lose
  // those events.
  if (_exits.empty()) _exits.swap(exits);
  if (_enters.empty()) _enters.swap(enters);
  if (_stays.empty()) _stays.swap(stays);
}

// ---- leaving

void ContactTracker::EndPairsOf(Collider& collider) {
  // Exits are gathered locally and sent only after _pairs and _index agree again, since a callback
  // may disable another collider and enter here anew.
  std::vector<Event> ends;
  size_t kept = 0;
  for (size_t i = 0; i < _pairs.size(); ++i) {
    Pair& p = _pairs[i];
    if (p.a == &collider || p.b == &collider) {
      ends.push_back(MakeEvent(Kind::Exit, p, 0));
      _index.erase(p.key);
      ++_ended;
      continue;
    }
    if (kept != i) {
      _pairs[kept] = p;
      _index[p.key] = static_cast<uint32_t>(kept);
    }
    ++kept;
  }
  _pairs.resize(kept);
  for (const Event& e : ends) Send(e);
}

// ---- sending

ContactTracker::Event ContactTracker::MakeEvent(Kind kind, const Pair& p, size_t index) const {
  return Event{kind, p.trigger, p.told, p.key, p.serial, static_cast<uint32_t>(index), p.a, p.b, p.contact};
}

ContactTracker::Pair* ContactTracker::Find(const Event& e) {
  // With no pair ended since the scan, nothing has moved and the stored position holds, which
  // spares a hash lookup.
  if (_ended == _endedAtScan) return &_pairs[e.index];  // nothing ended since the scan
  auto it = _index.find(e.key);
  // The key alone is not enough: the same two colliders may have parted and touched again, and
  // only the serial tells the two contacts apart.
  if (it == _index.end() || _pairs[it->second].serial != e.serial) return nullptr;
  return &_pairs[it->second];
}

// A hears first. If its callback ends the pair, B gets neither the enter nor an exit for it.
void ContactTracker::Send(const Event& e) {
  if (!SendSide(e, true)) return;
  SendSide(e, false);
}

bool ContactTracker::SendSide(const Event& e, bool sideA) {
  const uint8_t bit = sideA ? 1 : 2;
  Collider* self = sideA ? e.a : e.b;
  Collider* other = sideA ? e.b : e.a;
  // Returns true so that the other side still gets its event.
  if (self->destroyed()) return true;  // nobody to tell
  // The bits come from the event's copy, so a side that never heard the enter hears no exit.
  if (e.kind == Kind::Exit && !(e.told & bit)) return true;
  if (e.kind != Kind::Exit) {
    Pair* p = Find(e);
    if (!p) return false;  // ended by a callback of the other side
    // Marked before the callbacks run: if one of them ends the pair, the exit sent from EndPairsOf
    // must find this side already told.
    if (e.kind == Kind::Enter) p->told |= bit;
  }
  GameObject& g = self->gameObject();
  if (!g.activeInHierarchy()) return true;
  Collision info;
  if (!e.trigger) {
    info.collider = other;
    info.rigidbody = other->attachedRigidbody();
    // Each side gets the point on the other's surface, and B gets normal and velocity negated: if
    // A moves at 3 and B at 1 along an axis, A is told 2 and B -2.
    info.point = sideA ? e.contact.pointOnB : e.contact.pointOnA;
    info.normal = sideA ? e.contact.normal : -e.contact.normal;
    info.relativeVelocity = sideA ? e.contact.relativeVelocity : -e.contact.relativeVelocity;
  }
  // Lets the loop look the pair up again only after a callback has ended some pair.
  uint64_t ended = _ended;
  const auto& comps = g.components();
  const size_t n = comps.size();  // components added by a callback hear from the next event on
  for (size_t i = 0; i < n; ++i) {
    Component* c = comps[i].get();
    if (!c->isActiveAndEnabled()) continue;
    switch (e.kind) {
      case Kind::Enter: e.trigger ? c->OnTriggerEnter(*other) : c->OnCollisionEnter(info); break;
      case Kind::Stay: c->OnTriggerStay(*other); break;
      case Kind::Exit: e.trigger ? c->OnTriggerExit(*other) : c->OnCollisionExit(info); break;
    }
    // A callback that deactivates the object silences its remaining components.
    if (!g.activeInHierarchy()) break;
    if (e.kind != Kind::Exit && _ended != ended) {
      if (!Find(e)) return false;  // ended by that callback: its exit went out already
      ended = _ended;
    }
  }
  return true;
}

}  // namespace fs
