/*
 * Maps the controller's enums and records to their data keys, then turns loaded data into a
 * resolved AnimatorGraph. Animators get that graph through graph(), which builds it from the
 * loaded fields and keeps it. The content check registered at the end goes the same way from
 * fields to graph, but gathers the problems in a list instead of the log.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorGraph.h"
#include "platform/resources/Registry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"

FS_ENUM(fs::AnimatorParameterType, {"trigger", fs::AnimatorParameterType::Trigger},
        {"bool", fs::AnimatorParameterType::Bool}, {"int", fs::AnimatorParameterType::Int},
        {"float", fs::AnimatorParameterType::Float});
FS_ENUM(fs::AnimatorConditionMode, {"set", fs::AnimatorConditionMode::Set},
        {"equals", fs::AnimatorConditionMode::Equals}, {"notEquals", fs::AnimatorConditionMode::NotEquals},
        {"greater", fs::AnimatorConditionMode::Greater}, {"less", fs::AnimatorConditionMode::Less});

namespace fs {

// A parameter value: a number, or true / false.
template <>
struct Codec<AnimatorValue> {
  // True becomes 1 and false 0; other nodes go to the float codec, whose success or failure is
  // passed on.
  static bool Read(const DataNode& n, AnimatorValue& out, ReadContext& cx) {
    if (n.isBool()) {
      out.number = n.boolean() ? 1.f : 0.f;
      return true;
    }
    return Codec<float>::Read(n, out.number, cx);
  }
  // Writes the number even if a bool was read: true comes back as 1, which reads to the same
  // value.
  static DataNode Write(const AnimatorValue& v, WriteContext& cx) { return Codec<float>::Write(v.number, cx); }
  static void Copy(const AnimatorValue& from, AnimatorValue& to, const CloneMap&) { to = from; }
};

FS_RECORD(AnimatorParameter) {
  type.Field("name", &AnimatorParameter::name)
      .Field("type", &AnimatorParameter::type)
      .Field("default", &AnimatorParameter::defaultValue);
}
FS_RECORD(AnimatorCondition) {
  type.Field("parameter", &AnimatorCondition::parameter)
      .Field("mode", &AnimatorCondition::mode)
      .Field("value", &AnimatorCondition::value);
}
FS_RECORD(AnimatorTransition) {
  type.Field("to", &AnimatorTransition::to)
      .Field("conditions", &AnimatorTransition::conditions)
      .Field("exitTime", &AnimatorTransition::exitTime)
      .Field("duration", &AnimatorTransition::duration)
      .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}
FS_RECORD(BlendMotion) {
  type.Field("clip", &BlendMotion::clip).Field("x", &BlendMotion::x).Field("y", &BlendMotion::y);
}
FS_RECORD(BlendTree) { type.Field("x", &BlendTree::x).Field("y", &BlendTree::y).Field("motions", &BlendTree::motions); }
FS_RECORD(AnimatorState) {
  type.Field("name", &AnimatorState::name)
      .Field("clip", &AnimatorState::clip)
      .Field("blend", &AnimatorState::blend)
      .Field("speed", &AnimatorState::speed)
      .Field("speedParameter", &AnimatorState::speedParameter)
      .Field("transitions", &AnimatorState::transitions);
}
FS_ASSET(AnimatorController) {
  type.Field("parameters", &AnimatorController::parameters)
      .Field("entry", &AnimatorController::entry)
      .Field("states", &AnimatorController::states)
      .Field("anyState", &AnimatorController::anyState);
}

// Defined here, where AnimatorGraph is a complete type: the header only forward-declares it, and
// the unique_ptr member needs the full type to delete it.
AnimatorController::AnimatorController() = default;
AnimatorController::~AnimatorController() = default;

// The graph is built while `_graph` is null and then kept, so changes to the fields after the
// first call do not reach it. The reference lasts as long as the controller.
const AnimatorGraph& AnimatorController::graph() const {
  if (!_graph) {
    _graph = std::make_unique<AnimatorGraph>(*this);
    for (const Problem& p : _graph->problems()) Log::Error(p.Text());
  }
  return *_graph;
}

namespace {

// The content checker builds every controller's graph and lists what is wrong with it.
[[maybe_unused]] const bool kCheckRegistered = [] {
  ResourceStore::AddCheck("animator controllers", [](ResourceStore& store, Problems& problems) {
    for (AnimatorController* c : store.LoadAll<AnimatorController>("")) {
      // A local graph, not c->graph(): its problems go to the checker without also being logged,
      // and the controller's own graph is left as it was.
      AnimatorGraph graph(*c);
      for (const Problem& p : graph.problems()) problems.Add(p);
    }
  });
  return true;
}();

}  // namespace

}  // namespace fs
