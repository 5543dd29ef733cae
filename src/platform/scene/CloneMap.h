#pragma once
// CloneMap: while a tree is copied, maps each original object or component to its copy, so that
// references inside the copied tree point into the copy and references outside it stay as they are.
#include <unordered_map>

#include "platform/scene/Ref.h"

namespace fs {

class CloneMap {
 public:
  void Reserve(size_t objects) { _map.reserve(objects); }
  void Add(const Object& original, Object& copy) { _map[original.handle().index] = &copy; }
  // The copy of the reference's target when it lies inside the copied tree; the reference itself otherwise.
  template <class T>
  Ref<T> Remap(const Ref<T>& r) const {
    if (!r) return r;
    auto it = _map.find(r.handle().index);
    return it == _map.end() ? r : Ref<T>(static_cast<T*>(it->second));
  }
  Object* CopyOf(const Object& original) const {
    auto it = _map.find(original.handle().index);
    return it == _map.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<uint32_t, Object*> _map;
};

}  // namespace fs
