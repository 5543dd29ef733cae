#pragma once
// Ref<T>: a weak handle to an object or component. Reads as empty once its target is destroyed
// (at once, not only when the memory is freed). No ownership, cheap to copy, safe to keep anywhere.
#include <algorithm>
#include <type_traits>
#include <vector>

#include "platform/scene/Object.h"

namespace fs {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _h(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : _h(other.handle()) {}

  // The target, or null when it is gone.
  T* Get() const { return static_cast<T*>(Object::Resolve(_h)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool alive() const { return Get() != nullptr; }

  // Typed down-cast: empty when the target is gone or is not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  Handle handle() const { return _h; }
  void Reset() { _h = {}; }
  // Same target (two empty references are equal; a gone reference equals only itself).
  friend bool operator==(const Ref& a, const Ref& b) { return a._h == b._h; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  Handle _h;
};

// A list of weak references: iteration skips gone entries; Prune drops them.
template <class T>
class RefList {
 public:
  void Add(T* t) { _items.emplace_back(t); }
  void Add(Ref<T> r) { _items.push_back(r); }
  bool Remove(const T* t) {
    auto it = std::find_if(_items.begin(), _items.end(), [&](const Ref<T>& r) { return r.Get() == t; });
    if (it == _items.end()) return false;
    _items.erase(it);
    return true;
  }
  bool Contains(const T* t) const {
    return t && std::any_of(_items.begin(), _items.end(), [&](const Ref<T>& r) { return r.Get() == t; });
  }
  void Prune() {
    _items.erase(std::remove_if(_items.begin(), _items.end(), [](const Ref<T>& r) { return !r; }), _items.end());
  }
  void Clear() { _items.clear(); }
  // Live entries, in order (a fresh vector: safe to change the list while going through it).
  std::vector<T*> Live() const {
    std::vector<T*> out;
    out.reserve(_items.size());
    for (auto& r : _items)
      if (T* t = r.Get()) out.push_back(t);
    return out;
  }
  size_t CountLive() const {
    return static_cast<size_t>(std::count_if(_items.begin(), _items.end(), [](const Ref<T>& r) { return bool(r); }));
  }
  // Raw entries, gone ones included (their order is the insertion order).
  const std::vector<Ref<T>>& entries() const { return _items; }
  std::vector<Ref<T>>& entries() { return _items; }

 private:
  std::vector<Ref<T>> _items;
};

}  // namespace fs
