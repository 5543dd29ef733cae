#pragma once
// GameObject: a named node of the scene with a tag, a layer, an active flag, one transform and an
// ordered list of components. Created, copied and destroyed through its World.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeInfo.h"

namespace fs {

class SceneHost;

namespace detail {
// The component as a T, or null: what dynamic_cast<T*> gives, learnt once per run-time type and
// thread. A dynamic_cast walks the type's bases comparing type names, and lookups over whole
// hierarchies ask it of every component they pass; the answer (where the T part sits in the
// object, or that there is none) is the same for every object of one type.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    struct Known {
      const std::type_info* type;
      std::ptrdiff_t offset;  // of the T part from the component's start; kNone: not a T
    };
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    thread_local std::vector<Known> known;
    const std::type_info* type = &typeid(*c);
    for (const Known& k : known)
      if (k.type == type)
        return k.offset == kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset);
    T* t = dynamic_cast<T*>(c);
    known.push_back({type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNone});
    return t;
  }
}
}  // namespace detail

class GameObject final : public Object {
 public:
  ~GameObject() override;

  // ---- identity
  const std::string& name() const { return _name; }
  void SetName(std::string n) { _name = std::move(n); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string t) { _tag = std::move(t); }
  bool CompareTag(const std::string& t) const { return _tag == t; }
  int layer() const { return _layer; }
  void SetLayer(int layer);  // 0..31; other values are refused with a warning
  World& world() const { return *_world; }
  // The world as the scene sees it (for the scene's own code).
  SceneHost& host() const { return *_host; }
  Transform& transform() { return *_transform; }
  const Transform& transform() const { return *_transform; }

  // ---- activation
  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);
  // True from the moment Destroy reaches it (its destruction steps may still be running).
  bool beingDestroyed() const { return _dying; }
  // How many times it went inactive (delayed calls made before a deactivation never run).
  uint32_t deactivationCount() const { return _deactivations; }

  // ---- components
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(TypeOf<T>()));
  }
  Component* AddComponent(const TypeInfo& type);
  // First component of type T on this object, or null.
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (!c->destroyed())
        if (auto* t = detail::ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (!c->destroyed())
        if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  // Calls fn(T&) for each live T on this object, in order, without making a list.
  template <class T, class Fn>
  void ForEachComponent(Fn&& fn) const {
    for (auto& c : _components)
      if (!c->destroyed())
        if (auto* t = detail::ComponentAs<T>(c.get())) fn(*t);
  }
  // First T on this object or below it, depth first; inactive objects are skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    T* found = nullptr;
    VisitHierarchy(includeInactive, [&](GameObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  // Every T on this object and below it, root first, in hierarchy order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    VisitHierarchy(includeInactive, [&](GameObject& o) {
      o.ForEachComponent<T>([&](T& t) { out.push_back(&t); });
      return true;
    });
    return out;
  }
  // First T on this object or on one of its parents, nearest first.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) {
    for (Transform* t = _transform; t; t = t->parent()) {
      GameObject& o = t->gameObject();
      if (!includeInactive && !o.activeInHierarchy()) continue;
      if (T* c = o.GetComponent<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

 private:
  friend class World;
  GameObject(World& world, SceneHost& host, std::string name);
  // Calls f on this object and its descendants (depth first) until f returns false.
  template <class F>
  bool VisitHierarchy(bool includeInactive, F&& f) {
    if (!includeInactive && !_activeInHierarchy) return true;
    if (!f(*this)) return false;
    auto& kids = _transform->children();
    for (size_t i = 0; i < kids.size(); ++i)
      if (!kids[i]->gameObject().VisitHierarchy(includeInactive, f)) return false;
    return true;
  }

  World* _world;
  SceneHost* _host;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;                      // set when it joins the world
  uint32_t _deactivations = 0;                          // counts deactivations: delayed calls made before one never run
  bool _dying = false;                                  // being destroyed: counts as inactive from now on
  size_t _worldIndex = 0;                               // position in the world's object list
  Transform* _transform = nullptr;                      // owned by _components[0]
  std::vector<std::unique_ptr<Component>> _components;  // the transform first
};

}  // namespace fs
