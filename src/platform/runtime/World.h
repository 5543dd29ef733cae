#pragma once
// World: the one scene of a run. Owns the game objects, the clock, the delayed calls and the engine
// modules (physics, tweens, animators, ...), and runs the frame loop:
//   input -> pending first activations -> fixed steps (components, motors, physics, contacts)
//   -> frame steps -> delayed calls -> tweens -> animators -> late steps (camera rig last)
//   -> end of frame (frees, audio, render).
// Changes made inside a step (spawns, destroys, enables) never disturb the list being walked.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/math/Math.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneHost.h"

namespace fs {

// Points of the frame where engine modules plug their work in.
enum class Phase {
  Input,           // before anything else in the frame
  AfterFixedStep,  // each fixed step, after the components' fixed steps (character motors)
  Physics,         // each fixed step: the simulation
  Contacts,        // each fixed step: contact callbacks
  Tweens,          // after the delayed calls
  Animators,       // after the tweens
  AfterLateStep,   // after the components' late steps (camera rig)
  EndOfFrame,      // after the frees (audio update, render)
  Count
};

class World final : public SceneHost {
 public:
  World();
  // A dormant world holds objects that never activate (parsed templates waiting to be copied). It
  // does not become the current world and is never stepped.
  struct Dormant {};
  explicit World(Dormant);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world being run (the last one made, until it goes). Time, Random and Screen read it.
  static World& Current();
  static World* CurrentOrNull();

  // ---- objects
  // A new empty active object, last child of `parent` (or a new root), at local identity.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // A copy of an object tree (components and their designer fields; references inside the tree point
  // to the copies). With a parent: the copy's local pose is the original's, unless worldPositionStays.
  // Creation steps of an active copy run inside this call; first activation comes later.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
  GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  // Copies several trees at once (a scene): references between them point to the copies, every
  // creation step runs after all of them are built, in order. Copies are roots unless given a parent.
  std::vector<GameObject*> InstantiateAll(const std::vector<const GameObject*>& originals, Transform* parent = nullptr);
  // Copies the object of a component and returns the copy's matching component.
  template <class T>
    requires std::is_base_of_v<Component, T>
  T* Instantiate(const T& original, Transform* parent = nullptr, bool worldPositionStays = false) {
    return static_cast<T*>(FindCopy(original, Instantiate(original.gameObject(), parent, worldPositionStays)));
  }
  template <class T>
    requires std::is_base_of_v<Component, T>
  T* Instantiate(const T& original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
    return static_cast<T*>(FindCopy(original, Instantiate(original.gameObject(), position, rotation, parent)));
  }
  // Destroys an object and every child: disabled and gone for every reference at once, freed at the
  // end of the frame. With a delay, later in game time (nothing happens if it is already gone then).
  void Destroy(GameObject* object, float delay = 0.f);
  // Destroys one component (not the transform): disabled and gone at once, removed at end of frame.
  void Destroy(Component* component);
  // Destroys every child of `parent` from index `first` on.
  void DestroyChildren(Transform& parent, int first = 0);
  const std::vector<Transform*>& roots() const { return _roots; }
  // First object with this name, depth first from the roots (active or not); null when absent.
  GameObject* Find(std::string_view name) const;

  // ---- frame loop
  // Runs one frame of `realSeconds` real time (clamped to the clock's maximum).
  void Step(float realSeconds);
  Clock& clock() { return _clock; }
  Scheduler& scheduler() { return _scheduler; }

  // ---- application
  // Sends the pause (background) or resume notification to every created component.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return _paused; }
  // Quit: every created component gets the quit notification first, then everything is destroyed.
  void Quit();
  bool quitting() const { return _quitting; }
  // Asks the host loop to quit after the current frame.
  void RequestQuit() { _quitRequested = true; }
  bool quitRequested() const { return _quitRequested; }
  int screenWidth() const { return _screenWidth; }
  int screenHeight() const { return _screenHeight; }
  void SetScreenSize(int width, int height);

  // ---- engine modules
  // One module per type, made on first use, destroyed after every object, newest first.
  template <class M>
  M& GetModule() {
    for (auto& m : _modules)
      if (m.type == typeid(M)) return *static_cast<M*>(m.ptr.get());
    auto owned = std::make_unique<M>(*this);
    M* raw = owned.get();
    _modules.push_back({typeid(M), std::unique_ptr<void, void (*)(void*)>(owned.release(),
                                                                          [](void* p) { delete static_cast<M*>(p); })});
    return *raw;
  }
  template <class M>
  M* FindModule() {
    for (auto& m : _modules)
      if (m.type == typeid(M)) return static_cast<M*>(m.ptr.get());
    return nullptr;
  }
  // Adds work at a phase of every frame (or fixed step); lower order runs first, then oldest first.
  void AddSystem(Phase phase, int order, std::function<void()> fn);

  // ---- called by objects, components and transforms (not by game code)
  void SetActive(GameObject& object, bool active) override;
  void HierarchyActivityChanged(GameObject& object) override;
  void ComponentEnabledChanged(Component& component) override;
  Component* AddComponent(GameObject& object, const TypeInfo& type) override;
  void Schedule(Component* owner, float delay, std::function<void()> action, bool unscaledTime) override;
  int RootIndex(const Transform* t) const override;
  void SetRootIndex(Transform* t, int index) override;
  void AddRoot(Transform* t) override;
  void RemoveRoot(Transform* t) override;
  void Warn(std::string_view text) override;

  // Counters for tests and benchmarks.
  size_t objectCount() const { return _objects.size(); }
  size_t pendingFrees() const { return _graveyard.size(); }
  bool dormant() const { return _dormant; }

 private:
  struct StepList {
    std::vector<Component*> items;
    size_t holes = 0;
  };
  struct System {
    int order;
    uint64_t seq;
    std::function<void()> fn;
  };
  struct ModuleSlot {
    std::type_index type;
    std::unique_ptr<void, void (*)(void*)> ptr;
  };

  // The component of `copy` that corresponds to `original` (null when it was left out).
  static Component* FindCopy(const Component& original, GameObject* copy);
  GameObject* NewObject(std::string name);
  GameObject* CloneTree(const GameObject& original);  // with its fields copied, not yet attached
  GameObject* CloneTree(const GameObject& original, CloneMap& map,
                        std::vector<std::pair<const Component*, Component*>>& pairs);
  void Activate(GameObject& root);
  void Deactivate(GameObject& root);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void QueueStart(Component& c);
  void RunStarts();
  void AddSteps(Component& c);
  void RemoveSteps(Component& c);
  void RunStepList(int which);
  void RunSystems(Phase phase);
  void FreeDestroyed();
  void DestroyAll();
  void ForEachCreated(const std::function<void(Component&)>& f);

  Clock _clock;
  Scheduler _scheduler;
  World* _previous = nullptr;
  std::vector<std::unique_ptr<GameObject>> _objects;    // live objects (any order; the hierarchy orders them)
  std::vector<std::unique_ptr<GameObject>> _graveyard;  // destroyed, freed at the end of the frame
  std::vector<Ref<GameObject>> _sweepComponents;        // objects with destroyed components to remove
  std::vector<Transform*> _roots;
  std::vector<Handle> _pendingStarts;
  StepList _steps[3];
  std::vector<System> _systems[static_cast<int>(Phase::Count)];
  uint64_t _systemSeq = 0;
  std::vector<ModuleSlot> _modules;
  int _nextInstanceID = 0;
  int _screenWidth = 540, _screenHeight = 960;
  bool _paused = false, _quitting = false, _quitRequested = false;
  bool _dormant = false;
};

}  // namespace fs
