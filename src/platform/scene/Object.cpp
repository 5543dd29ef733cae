#include "platform/scene/Object.h"

#include <cassert>
#include <vector>

namespace fs {
namespace {

struct Slot {
  Object* object = nullptr;  // null while free or after the object was destroyed
  uint32_t generation = 1;
};

// One table for the process: handles of different worlds never collide, and a handle taken in one
// test reads empty in the next.
struct HandleTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is reserved as "no object"
  std::vector<uint32_t> free;

  Handle Allocate(Object* o) {
    uint32_t i;
    if (!free.empty()) {
      i = free.back();
      free.pop_back();
    } else {
      i = static_cast<uint32_t>(slots.size());
      slots.push_back({});
    }
    slots[i].object = o;
    return {i, slots[i].generation};
  }
  void Kill(Handle h) {
    Slot& s = slots[h.index];
    if (s.generation == h.generation) s.object = nullptr;
  }
  void Release(Handle h) {
    Slot& s = slots[h.index];
    assert(s.generation == h.generation);
    s.object = nullptr;
    ++s.generation;
    free.push_back(h.index);
  }
};

// Never freed: objects held by other static state may outlive every static destructor.
HandleTable& Table() {
  static HandleTable* table = new HandleTable;
  return *table;
}

}  // namespace

Object::Object() : _handle(Table().Allocate(this)) {}

Object::~Object() { Table().Release(_handle); }

void Object::MarkDestroyed() {
  _destroyed = true;
  Table().Kill(_handle);
}

Object* Object::Resolve(Handle h) {
  auto& t = Table();
  if (h.index == 0 || h.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[h.index];
  return s.generation == h.generation ? s.object : nullptr;
}

void Object::PrefetchHandles(const Handle* handles, size_t count) {
  auto& t = Table();
  const size_t size = t.slots.size();
  for (size_t i = 0; i < count; ++i)
    if (handles[i].index < size) __builtin_prefetch(&t.slots[handles[i].index]);
}

void Object::ResolveAll(const Handle* handles, size_t count, Object** out) {
  auto& t = Table();
  const size_t size = t.slots.size();
  for (size_t i = 0; i < count; ++i) {
    const Handle h = handles[i];
    Object* o = nullptr;
    if (h.index != 0 && h.index < size) {
      const Slot& s = t.slots[h.index];
      if (s.generation == h.generation) o = s.object;
    }
    out[i] = o;
  }
}

}  // namespace fs
