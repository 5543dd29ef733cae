#pragma once
// WiredEvent: an event whose listeners are partly set in content ("bindings": call an operation of a
// component of some object, with constant arguments) and partly added by code. Raising it calls the
// bindings in order, then the code listeners. Bindings are copied with their object (targets inside
// the copied tree follow the copy); code listeners are not.
#include <string>
#include <vector>

#include "platform/resources/RegistryTypes.h"
#include "platform/runtime/Event.h"

namespace fs {

struct Binding {
  Ref<GameObject> target;
  std::string typeName;   // component type, or "GameObject"
  std::string operation;  // registered operation ("Unlock"), or "SetActive" on GameObject
  std::vector<ArgValue> args;
  const OperationDesc* op = nullptr;  // resolved at load; null for GameObject.SetActive
};

class WiredEvent {
 public:
  std::vector<Binding> bindings;

  ListenerId AddListener(std::function<void()> fn) { return _listeners.AddListener(std::move(fn)); }
  ListenerId AddListener(const Object* owner, std::function<void()> fn) {
    return _listeners.AddListener(owner, std::move(fn));
  }
  void RemoveListener(ListenerId id) { _listeners.RemoveListener(id); }
  // Removes the listeners added by code; the content bindings stay.
  void RemoveAllListeners() { _listeners.RemoveAllListeners(); }
  size_t listenerCount() const { return _listeners.listenerCount(); }
  void Invoke();

 private:
  Event<> _listeners;
};

template <>
struct Codec<WiredEvent> {
  static bool Read(const DataNode& n, WiredEvent& out, ReadContext& cx);
  static DataNode Write(const WiredEvent& e, WriteContext& cx);
  static void Copy(const WiredEvent& from, WiredEvent& to, const CloneMap& map);
};

}  // namespace fs
