#pragma once
// AnimatorGraph: the checked form of an AnimatorController that animators run on. Names are resolved
// to indices once (parameters, states, clips, curve targets, event operations), so a frame does no
// string work. Curve targets are grouped by child path; each group has nine channels (position,
// Euler rotation and scale, x/y/z). Mistakes in the controller are kept as problems; the parts they
// spoil are left out (a transition naming an unknown state never fires).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/resources/Problems.h"

namespace fs {

struct Curve;

class AnimatorGraph {
 public:
  static constexpr int kChannels = 9;  // per target: position xyz, rotation xyz, scale xyz

  struct Parameter {
    std::string name;
    AnimatorParameterType type;
    float defaultValue;
  };
  struct Condition {
    int parameter;
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    float value;
  };
  struct Transition {
    int to;
    int firstCondition, conditionCount;
    float exitTime;  // below 0: none
    float duration;
    bool toSelf;
  };
  struct CurveRef {
    int slot;  // group * kChannels + channel
    bool rotation;
    const Curve* curve;
  };
  struct EventRef {
    float time;        // seconds
    float normalised;  // time / length
    int operationId;
    std::string_view operation, argument;
  };
  struct Clip {
    const AnimationClip* clip;
    float length;
    bool loop;
    std::vector<CurveRef> curves;
    std::vector<EventRef> events;  // by time
  };
  struct Motion {
    int clip;
    float x, y;
  };
  struct State {
    std::string name;
    float speed;
    int speedParameter;  // -1: none
    int blendX, blendY;  // float parameters of a blend (-1: none)
    std::vector<Motion> motions;
    bool loop;
    int firstTransition, transitionCount;
  };
  struct Group {
    std::string path;  // child path ("" for the animator's object)
    uint16_t mask;     // channels some clip animates (bit per channel)
  };

  explicit AnimatorGraph(const AnimatorController& controller);
  static const char* TypeName(AnimatorParameterType type);  // "trigger", "bool", "int", "float"

  // ---- lookups (by name: setup only)
  int FindParameter(std::string_view name) const;  // -1 when absent
  int FindState(std::string_view name) const;      // -1 when absent

  // ---- contents
  const std::vector<Parameter>& parameters() const { return _parameters; }
  const std::vector<State>& states() const { return _states; }
  const std::vector<Clip>& clips() const { return _clips; }
  const std::vector<Group>& groups() const { return _groups; }
  const std::vector<Transition>& transitions() const { return _transitions; }
  const std::vector<Condition>& conditions() const { return _conditions; }
  int entry() const { return _entry; }  // -1 when there is no state
  int firstAnyState() const { return _firstAny; }
  int anyStateCount() const { return _anyCount; }
  const std::vector<Problem>& problems() const { return _problems; }

 private:
  void AddProblem(const std::string& where, std::string message);
  int ClipIndex(const AnimationClip& clip, const std::string& where);
  int GroupIndex(const std::string& path);
  void AddTransitions(const std::vector<AnimatorTransition>& list, const std::string& where, bool anyState);

  std::string _file, _where;
  std::vector<Parameter> _parameters;
  std::vector<std::pair<std::string_view, int>> _parameterIndex;  // by name
  std::vector<State> _states;
  std::vector<std::pair<std::string_view, int>> _stateIndex;
  std::vector<Clip> _clips;
  std::vector<Group> _groups;
  std::vector<Transition> _transitions;
  std::vector<Condition> _conditions;
  int _entry = -1;
  int _firstAny = 0, _anyCount = 0;
  std::vector<Problem> _problems;
};

}  // namespace fs
