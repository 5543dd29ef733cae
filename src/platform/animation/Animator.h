#pragma once
// Animator: plays an AnimatorController on its object. Every frame (after the tweens) it checks the
// transitions of its current state, advances by game time x `speed` x the state's speed, writes the
// clips' curves to the child transforms and sends the events playback passed, in time order.
// Disabled animators and animators of inactive objects stand still (their pose stays). Runs the same
// with or without a renderer.
//
// Parameters are set by name (a name the controller lacks logs one warning naming this object and
// the parameter, and does nothing); code that writes a parameter every frame resolves it once with
// ParameterId and uses the id overloads.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace fs {

class AnimatorGraph;
class AnimatorSystem;
class Transform;

class Animator : public Component {
 public:
  // ---- designer data
  Ref<AnimatorController> controller;

  // ---- playback
  float speed() const { return _speed; }
  void SetSpeed(float speed);  // 1 is normal; 0 stands still

  // ---- parameters by name
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  void SetInt(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);
  bool GetBool(const std::string& name);  // a trigger reads true while set
  int GetInt(const std::string& name);
  float GetFloat(const std::string& name);
  bool HasParameter(const std::string& name);  // no warning

  // ---- parameters by id (resolved once; -1 is ignored)
  int ParameterId(const std::string& name);  // -1, with one warning, when the controller lacks it
  void SetTrigger(int id);
  void ResetTrigger(int id);
  void SetBool(int id, bool value);
  void SetInt(int id, int value);
  void SetFloat(int id, float value);
  bool GetBool(int id) const;
  int GetInt(int id) const;
  float GetFloat(int id) const;

  // ---- states
  // Switches to a state at once, from `normalisedTime` (a state the controller lacks: one warning).
  void Play(const std::string& state, float normalisedTime = 0.f);
  // Parameters back to their defaults, the entry state from its start, the animated transforms back
  // to the rest pose captured when the animator first ran; child paths are looked up again.
  void Rebind();
  const std::string& currentStateName();  // the entry state before the first frame; "" without a controller
  // Time in the current state in clip lengths (1.5: halfway through the second pass of a loop).
  float normalisedTime();
  bool inTransition() const { return _fading; }
  // The clocks as they stand, without binding (the state checks of replays): the current and the
  // fading state's normalised times and the fade's seconds.
  void PeekClocks(double& current, double& previous, float& fade) const {
    current = _current.time;
    previous = _previous.time;
    fade = _fadeElapsed;
  }

  // ---- engine
  void OnEnable() override;
  void OnDisable() override;

  // An event passed during one pass, with the moment it was passed (0..1 of the frame).
  struct FiredEvent {
    float at;
    float weight;
    int clip;
    int event;
  };
  // One pass: transitions, time, pose; the passed events are added to `out` (AnimatorSystem).
  void Advance(float deltaTime, std::vector<FiredEvent>& out);
  // Sends the events of the last pass to the receivers.
  void Dispatch(std::vector<FiredEvent>& events);

 private:
  friend class AnimatorSystem;
  struct Slot {
    int i = 0;    // bool, trigger (0/1) and int values
    float f = 0;  // float values
  };
  struct Playing {
    int state = -1;
    double time = 0;      // normalised, counting passes
    double lastTime = 0;  // before the last advance
    bool fresh = true;    // not advanced yet: events at its very start still due
  };
  struct Target {
    Ref<Transform> transform;
    uint16_t mask = 0;  // channels the controller animates
    Quaternion restRotation{1, 0, 0, 0};
  };

  bool EnsureBound();
  void Bind();
  void RestPose();
  bool Fits(int id, AnimatorParameterType type) const;  // warns once when it does not
  int Lookup(const std::string& name);
  void WarnOnce(const std::string& key, const std::string& text) const;
  bool Holds(int transition) const;
  void TakeTransition(int transition);
  void Enter(int state, float normalisedTime);
  void AdvanceState(Playing& p, float step, float weight, std::vector<FiredEvent>& out);
  float Weights(int state);  // blend weights into _weights; returns the state's length in seconds
  void Sample(const Playing& p, float weight);
  void WritePose();

  float _speed = 1.f;
  Handle _boundController;
  const AnimatorGraph* _graph = nullptr;
  std::vector<Slot> _params;
  Playing _current, _previous;
  bool _fading = false;
  float _fadeElapsed = 0, _fadeDuration = 0;
  std::vector<Target> _targets;
  std::vector<float> _rest;     // per target: position, Euler rotation, scale
  std::vector<float> _deltas;   // this pass: change from the rest pose, per target channel
  std::vector<float> _weights;  // scratch: blend weights of one state
  mutable std::vector<std::string> _warned;
  std::vector<int> _noReceiver;  // operations already reported as unheard
  int _systemIndex = -1;
};

}  // namespace fs
