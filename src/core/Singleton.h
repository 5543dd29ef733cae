#pragma once
// Singleton<T>: a component kept as the one static Instance of T. A second one destroys itself (the
// component, not its object) in its creation step; the registered one clears Instance when destroyed.
#include "core/OVBehaviour.h"
#include "platform/runtime/World.h"

namespace fs {

template <class T>
class Singleton : public OVBehaviour {
 public:
  static inline Ref<T> Instance;

  void Awake() override {
    OVBehaviour::Awake();
    if (Instance && Instance.Get() != static_cast<T*>(this)) {
      world().Destroy(this);
      return;
    }
    Instance = Ref<T>(static_cast<T*>(this));
  }
  void OnDestroy() override {
    if (Instance.Get() == static_cast<T*>(this)) ResetInstance();
    OVBehaviour::OnDestroy();
  }
  static void ResetInstance() { Instance.Reset(); }

 private:
  // Only T itself derives from Singleton<T>.
  friend T;
  Singleton() = default;
};

}  // namespace fs
