#pragma once
// RegistrySlot<T>: one process-wide weak reference to a shared object of the game. The slot's type
// may be only declared where the slot is declared; it must be complete where it is read or written.
#include <type_traits>

#include "platform/scene/Ref.h"

namespace fs {

template <class T>
class RegistrySlot {
 public:
  // The registered object, or null when none was written (or it is gone).
  template <class U = T>
  U* Get() const {
    return static_cast<U*>(Object::Resolve(_h));
  }
  template <class U>
  void Set(U* value) {
    static_assert(std::is_base_of_v<T, U>, "the value must be of the slot's type");
    _h = value ? static_cast<const Object*>(value)->handle() : Handle{};
  }
  explicit operator bool() const { return Object::Resolve(_h) != nullptr; }

 private:
  Handle _h;
};

}  // namespace fs
