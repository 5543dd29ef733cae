/*
 * Owns the game objects and drives their life: creation, copying, activation, per-frame steps and
 * destruction. Changes of activity go through HierarchyActivityChanged, which leads to Awake and
 * OnEnable or to OnDisable. Enabled components wait in a start queue, then join the step lists
 * that Step runs in a fixed order. Destruction ends handles at once but keeps the memory until
 * FreeDestroyed, so code still running on a destroyed object does not lose it. Much of the code
 * rechecks flags after a callback, because callbacks may create, disable or destroy objects.
 */
#include "platform/runtime/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/runtime/Log.h"
#include "platform/scene/CloneMap.h"

namespace fs {
namespace {

// Set by the normal constructor and by Step, and put back by the destructor. Worlds may nest, so
// the newest one is not necessarily current.
World* s_current = nullptr;

// Indices into _steps and into a component's _stepIndex. They are also the bit positions that
// AddSteps tests in the type's steps mask.
constexpr int kFrame = 0, kFixed = 1, kLate = 2;

// Pre-order list of `root` and the objects below it for which `keep` holds (a node that fails stops
// the walk into its children).
template <class Keep>
void Collect(GameObject& root, std::vector<GameObject*>& out, Keep keep) {
  if (!keep(root)) return;
  out.push_back(&root);
  for (Transform* c : root.transform().children()) Collect(c->gameObject(), out, keep);
}

}  // namespace

World::World() : _scheduler(*this), _previous(s_current) { s_current = this; }

// A dormant world does not become the current one, and HierarchyActivityChanged returns early in
// it, so its objects get no Awake or OnEnable from activation.
World::World(Dormant) : _scheduler(*this), _dormant(true) {}

World::~World() {
  if (_dormant) {
    // Nothing here was ever created or enabled: no destruction steps to run.
    _objects.clear();
    _graveyard.clear();
    while (!_modules.empty()) _modules.pop_back();
    return;
  }
  World* outer = s_current;
  s_current = this;  // destruction steps may read the clock
  DestroyAll();
  FreeDestroyed();
  _scheduler.Clear();
  _objects.clear();
  while (!_modules.empty()) _modules.pop_back();  // newest first
  // If this world was current, the one before it takes over again; if another was current, that
  // one stays.
  s_current = outer == this ? _previous : outer;
}

World& World::Current() {
  assert(s_current && "no world exists");
  return *s_current;
}

World* World::CurrentOrNull() { return s_current; }

// ---- objects

GameObject* World::NewObject(std::string name) {
  auto g = std::unique_ptr<GameObject>(new GameObject(*this, *this, std::move(name)));
  g->_instanceID = ++_nextInstanceID;
  g->_transform->_instanceID = ++_nextInstanceID;
  // The object's own slot in _objects, which lets Destroy remove it without a search. It must be
  // kept up to date whenever an entry moves.
  g->_worldIndex = _objects.size();
  _objects.push_back(std::move(g));
  return _objects.back().get();
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
  if (parent && parent->gameObject().beingDestroyed()) {
    Log::Warning("cannot create '" + name + "' under '" + parent->name() + "': it is being destroyed");
    return nullptr;
  }
  GameObject* g = NewObject(std::move(name));
  g->_transform->AttachTo(parent, -1);
  // Activity depends on the parent, so it is worked out after attaching. Awake may therefore run
  // before CreateObject returns.
  HierarchyActivityChanged(*g);
  return g;
}

// Builds the objects and components of the copy but leaves component fields alone, noting each
// copied pair instead. The fields are copied once the map knows the whole tree, so a component can
// refer to one that is created later. Nothing is activated here; the caller does that after
// placing the copy.
GameObject* World::CloneTree(const GameObject& original, CloneMap& map,
                             std::vector<std::pair<const Component*, Component*>>& pairs) {
  GameObject* g = NewObject(original._name);
  g->_tag = original._tag;
  g->_layer = original._layer;
  g->_activeSelf = original._activeSelf;
  const Transform& ot = *original._transform;
  Transform& t = *g->_transform;
  t._localPosition = ot._localPosition;
  t._localRotation = ot._localRotation;
  t._localScale = ot._localScale;
  map.Add(original, *g);
  map.Add(ot, t);
  // Starts at 1 because slot 0 holds the transform, which the new object already has and whose
  // values were copied above.
  for (size_t i = 1; i < original._components.size(); ++i) {
    const Component& from = *original._components[i];
    // Components being destroyed are left out. FindCopy skips them in its count for the same
    // reason.
    if (from._dying) continue;
    if (!from._type->create) {
      Log::Warning("copy of '" + original._name + "': " + from._type->name + " cannot be copied; left out");
      continue;
    }
    std::unique_ptr<Component> c = from._type->create();
    c->_gameObject = g;
    c->_type = from._type;
    c->_enabled = from._enabled;
    c->_instanceID = ++_nextInstanceID;
    map.Add(from, *c);
    pairs.emplace_back(&from, c.get());
    g->_components.push_back(std::move(c));
  }
  for (Transform* child : ot._children) {
    if (child->gameObject()._dying) continue;
    GameObject* cc = CloneTree(child->gameObject(), map, pairs);
    cc->_transform->AttachTo(&t, -1);
  }
  return g;
}

GameObject* World::CloneTree(const GameObject& original) {
  CloneMap map;
  size_t count = 0;
  const_cast<Transform&>(*original._transform).ForEachInHierarchy([&](Transform& t) {
    // One map entry for each component, the transform included, and one for the object itself.
    count += t.gameObject()._components.size() + 1;
  });
  map.Reserve(count);
  std::vector<std::pair<const Component*, Component*>> pairs;
  GameObject* copy = CloneTree(original, map, pairs);
  for (auto& [from, to] : pairs)
    if (from->_type->copyFields) from->_type->copyFields(*from, *to, map);
  return copy;
}

namespace {
// Checked before anything is built, so a refused copy leaves no half-made objects behind.
bool RefuseCopy(const GameObject& original, const Transform* parent) {
  if (!original.beingDestroyed() && !(parent && parent->gameObject().beingDestroyed())) return false;
  Log::Warning("cannot copy '" + original.name() + "': it or its parent is being destroyed");
  return true;
}
}  // namespace

GameObject* World::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  if (RefuseCopy(original, parent)) return nullptr;
  GameObject* copy = CloneTree(original);
  Transform& t = *copy->_transform;
  t.AttachTo(parent, -1);
  if (worldPositionStays && parent) {
    const Transform& ot = *original._transform;
    Vector3 s = ot.lossyScale(), ps = parent->lossyScale();
    auto div = [](float a, float b) { return b == 0.f ? a : a / b; };
    // Local scale is world scale divided by the parent's: a world scale of 2 under a parent of 4
    // becomes 0.5. A parent scale of 0 cannot be divided out, so the world value is kept for that
    // axis.
    t._localScale = {div(s.x, ps.x), div(s.y, ps.y), div(s.z, ps.z)};
    t.SetPositionAndRotation(ot.position(), ot.rotation());
  }
  // Activation comes last, so that Awake and OnEnable find the fields copied and the object in its
  // final place.
  HierarchyActivityChanged(*copy);
  return copy;
}

GameObject* World::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
  if (RefuseCopy(original, parent)) return nullptr;
  GameObject* copy = CloneTree(original);
  copy->_transform->AttachTo(parent, -1);
  copy->_transform->SetPositionAndRotation(position, rotation);
  HierarchyActivityChanged(*copy);
  return copy;
}

std::vector<GameObject*> World::InstantiateAll(const std::vector<const GameObject*>& originals, Transform* parent) {
  std::vector<GameObject*> copies;
  // One refused original cancels the whole batch: the list comes back empty and nothing has been
  // copied.
  for (const GameObject* o : originals)
    if (RefuseCopy(*o, parent)) return copies;
  // One map serves the whole batch, so fields can be matched to copies across different originals
  // and not just within one tree.
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  for (const GameObject* o : originals) copies.push_back(CloneTree(*o, map, pairs));
  for (auto& [from, to] : pairs)
    if (from->_type->copyFields) from->_type->copyFields(*from, *to, map);
  for (GameObject* c : copies) c->_transform->AttachTo(parent, -1);
  // A separate pass after attaching, so the first Awake already finds the other copies under the
  // parent.
  for (GameObject* c : copies) HierarchyActivityChanged(*c);
  return copies;
}

// Finds the counterpart by its position among components of the same type. If the original is the
// second live one of its type, k is 1 and the second on the copy is returned. The result is null
// when that type could not be copied.
Component* World::FindCopy(const Component& original, GameObject* copy) {
  if (!copy) return nullptr;
  // The k-th component of the original's type on the original is the k-th of that type on the copy.
  int k = 0;
  for (auto& c : original.gameObject()._components) {
    if (c.get() == &original) break;
    if (c->_type == original._type && !c->_dying) ++k;
  }
  for (auto& c : copy->_components)
    if (c->_type == original._type && k-- == 0) return c.get();
  return nullptr;
}

// Destroys a whole tree: mark it, run the disable steps, run OnDestroy, then end the handles and
// move the objects to the graveyard. A second call on an object already marked does nothing.
void World::Destroy(GameObject* o, float delay) {
  if (!o || o->_dying) return;
  if (delay > 0.f) {
    // The delayed call keeps a handle, not the pointer, because the object may be gone by then.
    // The wait is in game time, so it stands still at time scale 0.
    Handle h = o->handle();
    _scheduler.AfterUnlessGone(h, delay, [this, h] { Destroy(static_cast<GameObject*>(Object::Resolve(h))); });
    return;
  }
  // Marking the tree before any callback makes nested Destroy calls return early and makes
  // CreateObject and AddComponent refuse to add to it.
  o->_transform->ForEachInHierarchy([](Transform& t) { t.gameObject()._dying = true; });
  HierarchyActivityChanged(*o);  // disable steps, children first to last in hierarchy order
  std::vector<GameObject*> nodes;
  Collect(*o, nodes, [](GameObject&) { return true; });
  for (GameObject* g : nodes)
    for (size_t i = 0; i < g->_components.size(); ++i) {
      Component* c = g->_components[i].get();
      // OnDestroy is paired with Awake: a component that was never awoken gets neither.
      if (c->_awoken && !c->_dying) {
        c->_dying = true;
        c->OnDestroy();
      }
    }
  // Handles die last, so destruction steps could still find each other (a singleton's instance check).
  nodes.clear();
  // Collected again because OnDestroy callbacks may have changed the tree since the first walk.
  Collect(*o, nodes, [](GameObject&) { return true; });
  o->_transform->Detach();
  for (GameObject* g : nodes) {
    for (auto& c : g->_components) {
      c->_dying = true;
      c->MarkDestroyed();
    }
    g->MarkDestroyed();
    size_t i = g->_worldIndex;
    // The graveyard takes over ownership, so the object's memory outlives this call and raw
    // pointers in running callbacks stay usable until FreeDestroyed.
    _graveyard.push_back(std::move(_objects[i]));
    if (i + 1 != _objects.size()) {
      // The last object fills the gap: removing slot 1 of 4 moves the object from slot 3 to slot
      // 1, and its stored index must follow.
      _objects[i] = std::move(_objects.back());
      _objects[i]->_worldIndex = i;
    }
    _objects.pop_back();
  }
}

// Destroys a single component. It stays in its object's list until FreeDestroyed, so loops that go
// through that list by index are not shifted.
void World::Destroy(Component* c) {
  if (!c || c->_dying) return;
  if (c == c->_gameObject->_transform) {
    Log::Warning("cannot destroy the transform of '" + c->name() + "'; destroy the object instead");
    return;
  }
  GameObject& g = *c->_gameObject;
  if (g._dying) return;  // goes with its object
  c->_dying = true;
  if (c->_enabledNotified) DisableComponent(*c);
  if (c->_awoken) c->OnDestroy();
  c->MarkDestroyed();
  _sweepComponents.emplace_back(&g);
}

void World::DestroyChildren(Transform& parent, int first) {
  // Works on a copy, since Destroy detaches children from the parent's list. A `first` beyond the
  // last child selects none.
  std::vector<Transform*> kids(parent._children.begin() + std::clamp(first, 0, parent.childCount()),
                               parent._children.end());
  for (Transform* k : kids) Destroy(&k->gameObject());
}

GameObject* World::Find(std::string_view name) const {
  GameObject* found = nullptr;
  for (Transform* r : _roots) {
    r->ForEachInHierarchy([&](Transform& t) {
      // The walk itself is not stopped, so the test for `found` is what keeps the first match.
      // Activity is not checked here.
      if (!found && t.gameObject().name() == name) found = &t.gameObject();
    });
    if (found) break;
  }
  return found;
}

// ---- activation and life cycle

void World::SetActive(GameObject& g, bool active) {
  if (g._activeSelf == active) return;
  g._activeSelf = active;
  HierarchyActivityChanged(g);
}

// Compares the activity an object should have with the one it has, and acts on a difference. A
// root counts as having an active parent. Example: an object with its own flag on under an
// inactive parent stays inactive until the parent is switched on.
void World::HierarchyActivityChanged(GameObject& g) {
  if (_dormant) return;
  Transform* p = g._transform->_parent;
  bool parentActive = p ? p->gameObject()._activeInHierarchy : true;
  bool want = !g._dying && g._activeSelf && parentActive;
  if (want == g._activeInHierarchy) return;
  want ? Activate(g) : Deactivate(g);
}

void World::Activate(GameObject& root) {
  std::vector<GameObject*> nodes;
  Collect(root, nodes, [](GameObject& g) { return g._activeSelf && !g._dying; });
  // The whole branch is flagged before the first callback, so Awake on one object sees the others
  // as active.
  for (GameObject* g : nodes) g->_activeInHierarchy = true;
  for (GameObject* g : nodes) {
    // By index: a creation step may add components to its own object.
    for (size_t i = 0; i < g->_components.size(); ++i) {
      if (!g->_activeInHierarchy) break;  // a creation step switched it off again
      Component* c = g->_components[i].get();
      if (c->_dying) continue;
      if (!c->_awoken) {
        // Set before the call, so a nested activation during Awake cannot run it a second time.
        c->_awoken = true;
        c->Awake();
      }
      // Checked afresh, since Awake may have disabled or destroyed the component, switched its
      // object off, or already caused OnEnable.
      if (!c->_dying && c->_enabled && !c->_enabledNotified && g->_activeInHierarchy) EnableComponent(*c);
    }
  }
}

void World::Deactivate(GameObject& root) {
  std::vector<GameObject*> nodes;
  Collect(root, nodes, [](GameObject& g) { return g._activeInHierarchy; });
  for (GameObject* g : nodes) {
    g->_activeInHierarchy = false;
    // The scheduler compares this count, which is how calls made before a deactivation are dropped
    // even if the object is active again when they fall due.
    ++g->_deactivations;
  }
  for (GameObject* g : nodes)
    for (size_t i = 0; i < g->_components.size(); ++i)
      if (g->_components[i]->_enabledNotified) DisableComponent(*g->_components[i]);
}

// Runs OnEnable and then lets the component take part in the steps. One that has already started
// rejoins the lists directly; a new one waits in the queue, so Start comes before its first step.
void World::EnableComponent(Component& c) {
  c._enabledNotified = true;
  c.OnEnable();
  if (c._dying || !c._enabledNotified) return;  // it was switched off or destroyed again
  if (c._started)
    AddSteps(c);
  else
    QueueStart(c);
}

void World::DisableComponent(Component& c) {
  c._enabledNotified = false;
  // Removed before OnDisable runs, so a pass in progress no longer reaches the component.
  RemoveSteps(c);
  c.OnDisable();
}

void World::QueueStart(Component& c) {
  if (c._startQueued) return;
  if ((c._type->steps & (kStepStart | kStepFrame | kStepFixed | kStepLate)) == 0) {
    c._started = true;  // nothing to run at first activation and no step to join
    return;
  }
  c._startQueued = true;
  _pendingStarts.push_back(c.handle());
}

// Runs Start for the queued components. The queue holds handles, so one destroyed while waiting
// resolves to null and is skipped.
void World::RunStarts() {
  // By index: a first activation may create objects whose own first activation follows in this pass.
  for (size_t i = 0; i < _pendingStarts.size(); ++i) {
    auto* c = static_cast<Component*>(Object::Resolve(_pendingStarts[i]));
    if (!c) continue;
    c->_startQueued = false;
    if (c->_started || !c->_enabledNotified || c->_dying) continue;  // queued again when re-enabled
    c->_started = true;
    c->Start();
    // Start may have disabled or destroyed the component, and then it must not join the step
    // lists.
    if (c->_enabledNotified && !c->_dying) AddSteps(*c);
  }
  _pendingStarts.clear();
}

void World::Schedule(Component* owner, float delay, std::function<void()> action, bool unscaledTime) {
  _scheduler.After(owner, delay, std::move(action), unscaledTime);
}

void World::Warn(std::string_view text) { Log::Warning(text); }

// Called with _enabled already changed; brings the notified state into line with it. On an
// inactive object enabling does nothing yet, because Activate picks the component up later.
void World::ComponentEnabledChanged(Component& c) {
  if (c._dying) return;
  if (c._enabled) {
    if (c._awoken && !c._enabledNotified && c._gameObject->_activeInHierarchy) EnableComponent(c);
  } else if (c._enabledNotified) {
    DisableComponent(c);
  }
}

Component* World::AddComponent(GameObject& g, const TypeInfo& type) {
  if (!type.create) {
    Log::Warning("cannot add " + type.name + " to '" + g._name + "': the type cannot be created");
    return nullptr;
  }
  if (g._dying) {
    Log::Warning("cannot add " + type.name + " to '" + g._name + "': it is being destroyed");
    return nullptr;
  }
  std::unique_ptr<Component> owned = type.create();
  Component* c = owned.get();
  c->_gameObject = &g;
  c->_type = &type;
  c->_instanceID = ++_nextInstanceID;
  g._components.push_back(std::move(owned));
  // On an inactive object Awake and OnEnable wait for Activate. On an active one they run before
  // this function returns.
  if (g._activeInHierarchy) {
    c->_awoken = true;
    c->Awake();
    if (!c->_dying && c->_enabled && !c->_enabledNotified && g._activeInHierarchy) EnableComponent(*c);
  }
  // The component may have been destroyed in its own callbacks. Reading it is still possible
  // because removal from the list waits for FreeDestroyed.
  return c->_dying ? nullptr : c;
}

// ---- step lists

void World::AddSteps(Component& c) {
  for (int k = 0; k < 3; ++k)
    if ((c._type->steps & (1u << k)) && c._stepIndex[k] < 0) {
      // Remembers the slot, so RemoveSteps needs no search. An index of -1 means the component is
      // not in that list.
      c._stepIndex[k] = static_cast<int>(_steps[k].items.size());
      _steps[k].items.push_back(&c);
    }
}

void World::RemoveSteps(Component& c) {
  for (int k = 0; k < 3; ++k)
    if (c._stepIndex[k] >= 0) {
      // Leaves a hole instead of erasing, so that a running pass neither skips nor repeats a
      // component. RunStepList closes the holes afterwards.
      _steps[k].items[static_cast<size_t>(c._stepIndex[k])] = nullptr;
      ++_steps[k].holes;
      c._stepIndex[k] = -1;
    }
}

void World::RunStepList(int which) {
  StepList& list = _steps[which];
  const size_t n = list.items.size();  // components that join during the pass start next pass
  for (size_t i = 0; i < n; ++i) {
    Component* c = list.items[i];
    if (!c) continue;
    switch (which) {
      case kFrame: c->Update(); break;
      case kFixed: c->FixedUpdate(); break;
      default: c->LateUpdate(); break;
    }
  }
  if (list.holes == 0) return;
  // Closes the holes while keeping the order: A, null, C becomes A, C, and C's stored index goes
  // from 2 to 1.
  size_t j = 0;
  for (Component* c : list.items)
    if (c) {
      c->_stepIndex[which] = static_cast<int>(j);
      list.items[j++] = c;
    }
  list.items.resize(j);
  list.holes = 0;
}

void World::AddSystem(Phase phase, int order, std::function<void()> fn) {
  auto& v = _systems[static_cast<int>(phase)];
  System s{order, ++_systemSeq, std::move(fn)};
  // The upper bound places a system behind those of equal order, so equal orders run in the order
  // they were added.
  auto at = std::upper_bound(v.begin(), v.end(), s, [](const System& a, const System& b) { return a.order < b.order; });
  v.insert(at, std::move(s));
}

void World::RunSystems(Phase phase) {
  auto& v = _systems[static_cast<int>(phase)];
  for (size_t i = 0; i < v.size(); ++i) v[i].fn();
}

// ---- frame loop

void World::Step(float realSeconds) {
  if (_dormant) return;
  s_current = this;
  Clock& c = _clock;
  // A NaN or infinite time counts as 0, a negative one is raised to 0, and a long hitch is cut to
  // the maximum.
  float real = std::isfinite(realSeconds) ? std::clamp(realSeconds, 0.f, c.maximumDeltaTime) : 0.f;
  ++c.frameCount;
  c.unscaledDeltaTime = real;
  c.deltaTime = real * c.timeScale;
  c.unscaledTime += real;
  c.time += c.deltaTime;

  RunSystems(Phase::Input);
  RunStarts();

  if (c.timeScale > 0.f) {
    // Game time is saved up and spent in fixed steps: with steps of 0.02 s, a frame of 0.05 s runs
    // two and carries about 0.01 s over. At time scale 2, a frame of 0.1 s adds 0.2 s; five steps
    // use half, and the rest is cut below one step.
    c.fixedAccumulator += c.deltaTime;
    int steps = 0;
    // The tolerance lets a frame of exactly one step length (in float) count as one step.
    while (c.fixedAccumulator + 1e-9 >= c.fixedDeltaTime && steps < c.maxFixedStepsPerFrame) {
      c.fixedAccumulator -= c.fixedDeltaTime;
      ++steps;
      // Repeated for each fixed step, so components enabled during the previous one get their
      // Start before they join.
      RunStarts();
      // While this is set, the Time accessors report the fixed delta and the fixed time. It is
      // cleared before the frame steps.
      c.inFixedStep = true;
      c.fixedTime += c.fixedDeltaTime;
      RunStepList(kFixed);
      RunSystems(Phase::AfterFixedStep);
      RunSystems(Phase::Physics);
      RunSystems(Phase::Contacts);
      c.inFixedStep = false;
    }
    // Past the step budget the simulation falls behind instead of spiralling.
    if (c.fixedAccumulator >= c.fixedDeltaTime) c.fixedAccumulator = std::fmod(c.fixedAccumulator, c.fixedDeltaTime);
    // The tolerance above can let the last step take slightly more than was saved up.
    if (c.fixedAccumulator < 0) c.fixedAccumulator = 0;
  }

  RunStarts();
  RunStepList(kFrame);
  // Due calls run after the frame steps, so what they change is seen by tweens, animators and the
  // late steps of the same frame.
  _scheduler.RunDue();
  RunSystems(Phase::Tweens);
  RunSystems(Phase::Animators);
  RunStarts();
  RunStepList(kLate);
  RunSystems(Phase::AfterLateStep);
  // Memory is released here because the step lists are done for this frame and no longer hold the
  // destroyed components.
  FreeDestroyed();
  RunSystems(Phase::EndOfFrame);
}

void World::FreeDestroyed() {
  // The object itself may have been destroyed since; then the reference gives null and its
  // components go with the graveyard.
  for (Ref<GameObject>& r : _sweepComponents)
    if (GameObject* g = r.Get())
      std::erase_if(g->_components, [](const std::unique_ptr<Component>& c) { return c->destroyed(); });
  _sweepComponents.clear();
  _graveyard.clear();
}

// ---- application

void World::ForEachCreated(const std::function<void(Component&)>& f) {
  // Handles are gathered before the first call, because a callback may destroy or create objects.
  // Those gone by their turn are skipped.
  std::vector<Handle> handles;
  for (Transform* r : _roots)
    r->ForEachInHierarchy([&](Transform& t) {
      for (auto& c : t.gameObject()._components)
        if (c->_awoken && !c->_dying) handles.push_back(c->handle());
    });
  for (Handle h : handles)
    if (auto* c = static_cast<Component*>(Object::Resolve(h))) f(*c);
}

void World::SetApplicationPaused(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  ForEachCreated([paused](Component& c) { c.OnApplicationPause(paused); });
  Log::Flush();  // the game may be ended in the background without another word
}

void World::Quit() {
  if (_quitting) return;
  // Set first, so a Quit called from a callback returns at once. Components hear of the quit while
  // the objects still exist, and destruction follows.
  _quitting = true;
  ForEachCreated([](Component& c) { c.OnApplicationQuit(); });
  DestroyAll();
  FreeDestroyed();
  Log::Flush();
}

void World::DestroyAll() {
  // A copy, because destroying a root takes it out of _roots.
  std::vector<Transform*> roots = _roots;
  for (Transform* r : roots) Destroy(&r->gameObject());
}

void World::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Warning("screen size " + std::to_string(width) + "x" + std::to_string(height) + " refused");
    return;
  }
  _screenWidth = width;
  _screenHeight = height;
}

// ---- roots

int World::RootIndex(const Transform* t) const {
  auto it = std::find(_roots.begin(), _roots.end(), t);
  return it == _roots.end() ? -1 : static_cast<int>(it - _roots.begin());
}

void World::SetRootIndex(Transform* t, int index) {
  RemoveRoot(t);
  // Clamped after the removal, so the index counts in the list without t: moving A to 2 in A, B, C
  // gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(_roots.size()));
  _roots.insert(_roots.begin() + index, t);
}

void World::AddRoot(Transform* t) { _roots.push_back(t); }

void World::RemoveRoot(Transform* t) {
  auto it = std::find(_roots.begin(), _roots.end(), t);
  if (it != _roots.end()) _roots.erase(it);
}

}  // namespace fs
