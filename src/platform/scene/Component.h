#pragma once
// Component: the engine base of everything attached to a game object. Override only the steps you
// use: the per-frame, per-physics-step and late steps are visited only for components whose type
// overrides them (see StepsOf below), so idle components cost nothing per frame.
#include <functional>
#include <string>
#include <type_traits>

#include "platform/scene/Ref.h"

namespace fs {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;
struct TypeInfo;

enum StepFlags : unsigned {
  kStepNone = 0,
  kStepFrame = 1u << 0,
  kStepFixed = 1u << 1,
  kStepLate = 1u << 2,
  kStepStart = 1u << 3,  // overrides Start (else first activation needs no queueing)
};

class Component : public Object {
 public:
  Component();
  ~Component() override;

  // ---- owner
  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;  // the object's name
  const std::string& tag() const;   // the object's tag
  bool CompareTag(const std::string& t) const;
  const TypeInfo& type() const { return *_type; }
  const std::string& typeName() const;  // the class name ("LabelManager")

  // ---- enabled state
  bool enabled() const { return _enabled; }
  void SetEnabled(bool e);
  // Enabled and its object active in the hierarchy (and not destroyed).
  bool isActiveAndEnabled() const;

  // ---- life cycle (override the ones you use; never call the base versions)
  virtual void Awake() {}        // creation: inside instantiation for an active object, else at first activation
  virtual void OnEnable() {}     // each time it becomes active and enabled (also right after Awake)
  virtual void Start() {}        // first activation: once, at the next scheduling point
  virtual void Update() {}       // once per frame, active and enabled components only
  virtual void FixedUpdate() {}  // once per fixed step
  virtual void LateUpdate() {}   // after the frame's steps, delayed calls, tweens and animators
  virtual void OnDisable() {}    // when it stops being active and enabled (also on destruction)
  virtual void OnDestroy() {}    // destruction, for components that were created (Awake ran)

  // ---- physics contacts (delivered to the components of both objects)
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  // ---- application
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // ---- delayed calls owned by this component
  // Runs `action` once, `delay` seconds later (game time, or real time when unscaled), at the
  // earliest in a later frame. Never runs when this component's object is deactivated or destroyed
  // before then.
  void Invoke(float delay, std::function<void()> action, bool unscaledTime = false);

  bool awoken() const { return _awoken; }
  bool started() const { return _started; }

 private:
  friend class World;
  friend class GameObject;
  GameObject* _gameObject = nullptr;
  const TypeInfo* _type = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _startQueued = false;
  bool _dying = false;               // Destroy reached it
  bool _enabledNotified = false;     // OnEnable sent and OnDisable not yet
  int _stepIndex[3] = {-1, -1, -1};  // position in the world's frame/fixed/late lists, -1 when absent
};

// Which of the per-frame steps a component type overrides, found at compile time.
template <class T>
constexpr unsigned StepsOf() {
  unsigned s = kStepNone;
  if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) s |= kStepFrame;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) s |= kStepFixed;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) s |= kStepLate;
  if constexpr (!std::is_same_v<decltype(&T::Start), decltype(&Component::Start)>) s |= kStepStart;
  return s;
}

}  // namespace fs
