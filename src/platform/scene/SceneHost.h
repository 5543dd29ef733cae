#pragma once
// SceneHost: what objects, components and transforms ask of the world that owns them. The world
// (runtime) implements it, so the scene needs nothing above itself.
#include <functional>
#include <string_view>

namespace fs {

class Component;
class GameObject;
class Transform;
struct TypeInfo;

class SceneHost {
 public:
  SceneHost(const SceneHost&) = delete;
  SceneHost& operator=(const SceneHost&) = delete;

  // ---- activation and components
  virtual void SetActive(GameObject& object, bool active) = 0;
  virtual void HierarchyActivityChanged(GameObject& object) = 0;
  virtual void ComponentEnabledChanged(Component& component) = 0;
  virtual Component* AddComponent(GameObject& object, const TypeInfo& type) = 0;
  // A delayed call owned by the component (it dies with the component's object).
  virtual void Schedule(Component* owner, float delay, std::function<void()> action, bool unscaledTime) = 0;

  // ---- the ordered list of root transforms
  virtual int RootIndex(const Transform* t) const = 0;
  virtual void SetRootIndex(Transform* t, int index) = 0;
  virtual void AddRoot(Transform* t) = 0;
  virtual void RemoveRoot(Transform* t) = 0;

  // ---- one warning line of the log, naming the object and what was wrong
  virtual void Warn(std::string_view text) = 0;

 protected:
  SceneHost() = default;
  ~SceneHost() = default;
};

}  // namespace fs
