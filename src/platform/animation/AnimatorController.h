#pragma once
// AnimatorController: an asset ({"AnimatorController": {...}}) describing an animator's state
// machine: parameters with defaults, states (a clip or a blend of clips, speed, optional speed
// parameter) with their transitions, and transitions that leave from any state. Animators share one
// controller; its checked, name-resolved form (AnimatorGraph) is built once, on first use.
// See docs/animation.md for the format.
#include <memory>
#include <string>
#include <vector>

#include "platform/resources/Asset.h"
#include "platform/scene/Ref.h"

namespace fs {

class AnimationClip;
class AnimatorGraph;

enum class AnimatorParameterType { Trigger, Bool, Int, Float };
enum class AnimatorConditionMode { Set, Equals, NotEquals, Greater, Less };

// A parameter value in data: a number, or true/false (read as 1/0).
struct AnimatorValue {
  float number = 0;
};

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  AnimatorValue defaultValue;  // "default"
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::Set;  // "set": trigger set, or bool true
  AnimatorValue value;
};

struct AnimatorTransition {
  std::string to;                             // destination state
  std::vector<AnimatorCondition> conditions;  // all must hold
  float exitTime = -1;                        // normalised time of the source state; below 0: none
  float duration = 0;                         // cross-fade, seconds
  bool canTransitionToSelf = false;           // any-state transitions only
};

struct BlendMotion {
  Ref<AnimationClip> clip;
  float x = 0, y = 0;  // position on the blend parameters
};

struct BlendTree {
  std::string x;  // float parameter
  std::string y;  // second float parameter ("" for a one-parameter blend)
  std::vector<BlendMotion> motions;
};

struct AnimatorState {
  std::string name;
  Ref<AnimationClip> clip;  // or a blend
  BlendTree blend;
  float speed = 1;
  std::string speedParameter;  // float parameter multiplying the speed ("" for none)
  std::vector<AnimatorTransition> transitions;
};

class AnimatorController : public Asset {
 public:
  AnimatorController();
  ~AnimatorController() override;

  // ---- designer data
  std::vector<AnimatorParameter> parameters;
  std::string entry;  // entry state ("" for the first state)
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyState;

  // ---- compiled form
  // The checked, name-resolved graph, built on first call (its problems are logged then, once).
  const AnimatorGraph& graph() const;

 private:
  mutable std::unique_ptr<AnimatorGraph> _graph;
};

}  // namespace fs
