#pragma once
// OVBehaviour: the base of every game component. It gives three things:
// - the registry of the six shared objects (game, progress store, resource catalogue, publisher root,
//   player, camera), one value per process, written by those objects in their creation steps;
// - InvokeCallback, a one-shot delayed call owned by the component;
// - OnDestroyNotQuitting, a destruction hook that does not run while the application quits.
#include <functional>
#include <string>

#include "core/RegistrySlot.h"
#include "platform/runtime/Log.h"
#include "platform/scene/Component.h"

namespace fs {

class Game;
class DataManager;
class ResourcesManager;
class OVManager;
class Player;
class Cam;

class OVBehaviour : public Component {
 public:
  // ---- registry (GAME is public; the other slots are reached through their properties)
  static inline RegistrySlot<Game> GAME;

  // Properties: getters read the slot; setters store into it, last writer wins. The getters take a
  // type to down-cast to (`player<PlayerTPS>()`), empty when the registered object is not one.
  template <class T = Game>
  static T* game() {
    return dynamic_cast<T*>(GAME.template Get<Component>());
  }
  template <class T>
  static void SetGame(T* v) {
    GAME.Set(v);
  }
  template <class T = DataManager>
  static T* dataManager() {
    return dynamic_cast<T*>(DATAMANAGER.template Get<Component>());
  }
  template <class T>
  static void SetDataManager(T* v) {
    DATAMANAGER.Set(v);
  }
  template <class T = ResourcesManager>
  static T* resourcesManager() {
    return dynamic_cast<T*>(RESOURCESMANAGER.template Get<Component>());
  }
  template <class T>
  static void SetResourcesManager(T* v) {
    RESOURCESMANAGER.Set(v);
  }
  template <class T = OVManager>
  static T* ovManager() {
    return dynamic_cast<T*>(OVMANAGER.template Get<Component>());
  }
  // The publisher root's slot is filled by the creation step only: this setter stores nothing.
  template <class T>
  static void SetOvManager(T*) {}
  template <class T = Player>
  static T* player() {
    return dynamic_cast<T*>(PLAYER.template Get<Component>());
  }
  template <class T>
  static void SetPlayer(T* v) {
    PLAYER.Set(v);
  }
  template <class T = Cam>
  static T* cam() {
    return dynamic_cast<T*>(CAM.template Get<Component>());
  }
  template <class T>
  static void SetCam(T* v) {
    CAM.Set(v);
  }

  // ---- per-component state
  bool isQuitting = false;

  // ---- life cycle (subclasses call the base creation step first)
  void Awake() override;              // fills OVMANAGER from OVManager::instance when empty
  void OnApplicationQuit() override;  // sets isQuitting
  void OnDestroy() override;          // OnDestroyNotQuitting, unless quitting
  virtual void OnDestroyNotQuitting() {}

  // ---- delayed call
  // Runs `action` once, `delay` seconds later (game time unless unscaledTime), at the earliest in a
  // later frame; never when this object is deactivated or destroyed before then. No handle, no cancel.
  void InvokeCallback(float delay, std::function<void()> action, bool unscaledTime = false) {
    Invoke(delay, std::move(action), unscaledTime);
  }

 protected:
  // Single-instance rule: registers this component in `instance`, or, when one is already there,
  // logs the warning and leaves the first one registered (this one stays alive, unregistered).
  template <class T>
  bool InitSingleton(Ref<T>& instance) {
    if (instance) {
      Log::Warning("Huh... it seems you have two instance of " + typeName() + ".");
      return false;
    }
    instance = Ref<T>(static_cast<T*>(this));
    return true;
  }

 private:
  static inline RegistrySlot<DataManager> DATAMANAGER;
  static inline RegistrySlot<ResourcesManager> RESOURCESMANAGER;
  static inline RegistrySlot<OVManager> OVMANAGER;
  static inline RegistrySlot<Player> PLAYER;
  static inline RegistrySlot<Cam> CAM;
};

}  // namespace fs
