#pragma once
// Object: the common base of game objects and components. Every object owns one slot in the
// process-wide handle table, so that weak references (Ref<T>) can tell at once when it is gone.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fs {

class World;

struct Handle {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return _handle; }
  // Whole number unique within its world, increasing in creation order (deterministic for a run).
  int GetInstanceID() const { return _instanceID; }
  // True from the moment Destroy is called on it (or on an object above it).
  bool destroyed() const { return _destroyed; }

  // Resolves a handle to a live object, or null when it was destroyed (or never existed).
  static Object* Resolve(Handle h);
  // For code that resolves many handles every frame (the tween pass): starts loading the table
  // entries of handles it will resolve soon, and resolves a run of handles in one call.
  static void PrefetchHandles(const Handle* handles, size_t count);
  static void ResolveAll(const Handle* handles, size_t count, Object** out);

 protected:
  friend class World;
  // Marks the object gone: every handle to it reads empty from now on.
  void MarkDestroyed();

  int _instanceID = 0;

 private:
  Handle _handle;
  bool _destroyed = false;
};

}  // namespace fs
