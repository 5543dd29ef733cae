/*
 * Delivers named animation events to the handlers registered on an object. On files a handler
 * under the object's key, and Send runs those whose operation number matches. Handlers may
 * register, remove or send again while a Send is running, so removal then only blanks an entry,
 * and Sweep compacts the lists once no Send is left.
 */
#include "platform/animation/AnimationEvents.h"

#include <algorithm>

#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"

namespace fs {

namespace {

struct NameTable {
  std::unordered_map<std::string, int> ids;
};
// One table for all worlds. Names are numbered from 0 in order of first use and are not removed,
// so a number stays valid.
NameTable& Names() {
  static NameTable t;
  return t;
}

constexpr int kMaxDepth = 8;  // relays forwarding to relays: deeper means a cycle

}  // namespace

AnimationEvents::AnimationEvents(World&) {}

int AnimationEvents::Intern(std::string_view operation) {
  NameTable& t = Names();
  auto it = t.ids.find(std::string(operation));
  if (it != t.ids.end()) return it->second;
  int id = static_cast<int>(t.ids.size());
  t.ids.emplace(std::string(operation), id);
  return id;
}

// Generation in the upper 32 bits, index in the lower: generation 2, index 5 gives 2 x 2^32 + 5.
// An object that reuses an index under a new generation does not inherit old receivers.
uint64_t AnimationEvents::Key(const GameObject& g) {
  Handle h = g.handle();
  return (static_cast<uint64_t>(h.generation) << 32) | h.index;
}

AnimationEvents::Token AnimationEvents::On(Component& receiver, std::string_view operation, Handler handler) {
  AnimationEvents& self = receiver.world().GetModule<AnimationEvents>();
  // Token 0 stands for no registration, and Off ignores it.
  if (!handler) return 0;
  if (self._depth == 0 && self._byObject.size() >= self._sweepAt) self.Sweep();
  Token token = self._nextToken++;
  self._byObject[Key(receiver.gameObject())].push_back(
      {Ref<Component>(&receiver), Intern(operation), token, std::move(handler)});
  return token;
}

void AnimationEvents::Off(Component& receiver, Token token) {
  AnimationEvents* self = receiver.world().FindModule<AnimationEvents>();
  if (!self || token == 0) return;
  auto it = self->_byObject.find(Key(receiver.gameObject()));
  if (it == self->_byObject.end()) return;
  for (Receiver& r : it->second)
    if (r.token == token) {
      // Never erase while sending: the list may be being walked.
      r.owner.Reset();
      r.handler = nullptr;
      self->_removed = true;
    }
  if (self->_depth == 0) self->Sweep();
}

void AnimationEvents::Sweep() {
  for (auto it = _byObject.begin(); it != _byObject.end();) {
    std::erase_if(it->second, [](const Receiver& r) { return !r.owner; });
    it = it->second.empty() ? _byObject.erase(it) : std::next(it);
  }
  _removed = false;
  // The limit doubles with what is left: 100 objects put the next sweep at 200, so registering
  // does not sweep each time.
  _sweepAt = std::max<size_t>(64, _byObject.size() * 2);
}

bool AnimationEvents::Send(GameObject& target, const AnimationEvent& event) {
  return Send(target, event, Intern(event.operation));
}

bool AnimationEvents::Send(GameObject& target, const AnimationEvent& event, int operationId) {
  auto it = _byObject.find(Key(target));
  if (it == _byObject.end()) return false;
  // Eight nested sends run; a ninth is dropped.
  if (_depth >= kMaxDepth) {
    Log::Warning(target.name() + ": animation event '" + std::string(event.operation) +
                 "' dropped: relays forward it in a circle");
    return false;
  }
  ++_depth;
  bool ran = false;
  // Registrations made while sending join from the next event on; the node (and its vector) stays put.
  std::vector<Receiver>& list = it->second;
  // Fixed before the loop, so handlers added by a handler wait for the next event.
  size_t count = list.size();
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    if (list[i].operation != operationId) continue;
    Component* c = list[i].owner.Get();
    if (!c || !c->gameObject().activeInHierarchy()) continue;
    Handler h = list[i].handler;  // a copy: the handler may add registrations and move the list
    ran = true;
    h(event);
  }
  --_depth;
  if (_depth == 0 && _removed) Sweep();
  return ran;
}

}  // namespace fs
