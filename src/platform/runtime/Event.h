#pragma once
// Event<Args...>: a list of listeners raised together. Raising with no listener does nothing; a
// listener may remove itself or any other while the event is being raised (removed ones are not
// called again); listeners added while raising are called from the next raise on. A listener added
// with an owner is skipped and dropped once its owner is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/Ref.h"

namespace fs {

using ListenerId = uint64_t;

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  ListenerId AddListener(Fn fn) { return Push(std::move(fn), {}); }
  // Listener that lives as long as `owner`: skipped (and dropped) after the owner is destroyed.
  ListenerId AddListener(const Object* owner, Fn fn) { return Push(std::move(fn), owner ? owner->handle() : Handle{}); }
  // Removes one listener; unknown ids are ignored.
  void RemoveListener(ListenerId id) {
    for (auto& e : _entries)
      if (e.id == id) Kill(e);
    CompactIfIdle();
  }
  // Removes every listener added with this owner.
  void RemoveListeners(const Object* owner) {
    if (!owner) return;
    for (auto& e : _entries)
      if (e.owner == owner->handle()) Kill(e);
    CompactIfIdle();
  }
  void RemoveAllListeners() {
    for (auto& e : _entries) Kill(e);
    CompactIfIdle();
  }
  size_t listenerCount() const {
    size_t n = 0;
    for (auto& e : _entries) n += e.alive;
    return n;
  }

  void Invoke(Args... args) {
    const size_t n = _entries.size();  // listeners added during the raise wait for the next one
    ++_raising;
    for (size_t i = 0; i < n; ++i) {
      Entry& e = _entries[i];
      if (!e.alive) continue;
      if (e.owned && !Object::Resolve(e.owner)) {
        Kill(e);
        continue;
      }
      // Hold the callable: the listener may add listeners (moving the list) or remove itself.
      std::shared_ptr<const Fn> fn = e.fn;
      (*fn)(args...);
    }
    --_raising;
    CompactIfIdle();
  }
  void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

 private:
  struct Entry {
    ListenerId id;
    std::shared_ptr<const Fn> fn;
    Handle owner;
    bool owned;
    bool alive;
  };
  ListenerId Push(Fn fn, Handle owner) {
    ListenerId id = ++_nextId;
    _entries.push_back({id, std::make_shared<const Fn>(std::move(fn)), owner, owner.index != 0, true});
    return id;
  }
  void Kill(Entry& e) {
    if (!e.alive) return;
    e.alive = false;
    ++_dead;
  }
  // Dead entries leave the list only when no raise is walking it.
  void CompactIfIdle() {
    if (_raising > 0 || _dead == 0) return;
    std::erase_if(_entries, [](const Entry& e) { return !e.alive; });
    _dead = 0;
  }

  std::vector<Entry> _entries;
  ListenerId _nextId = 0;
  int _raising = 0;
  int _dead = 0;
};

}  // namespace fs
