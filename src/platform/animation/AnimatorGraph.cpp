/*
 * Compiles an AnimatorController into flat arrays that refer to each other by index, so that
 * playback needs no name lookups. The constructor works in a fixed order: parameters and state
 * names are stored and indexed first, because blends, speed parameters and transitions are
 * resolved against those indices. Clips are gathered on the way, and their curves get slots shared
 * by the whole graph. Faulty data does not stop the build: a problem is recorded with its place in
 * the asset, the faulty entry is dropped or falls back, and the rest stays usable.
 */
#include "platform/animation/AnimatorGraph.h"

#include <algorithm>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/math/Color.h"

namespace fs {

namespace {

const char* ParameterTypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Trigger: return "trigger";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
  }
  // Reached only by a value outside the enum; with no default case, compilers can still warn when
  // a new enumerator is not handled.
  return "?";
}

const char* ModeName(AnimatorConditionMode m) {
  switch (m) {
    case AnimatorConditionMode::Set: return "set";
    case AnimatorConditionMode::Equals: return "equals";
    case AnimatorConditionMode::NotEquals: return "notEquals";
    case AnimatorConditionMode::Greater: return "greater";
    case AnimatorConditionMode::Less: return "less";
  }
  return "?";
}

// Decides which comparisons make sense for a parameter type. A float takes only greater and less,
// a trigger only set; a condition that fails here costs its whole transition in AddTransitions.
bool ModeFits(AnimatorParameterType t, AnimatorConditionMode m) {
  using T = AnimatorParameterType;
  using M = AnimatorConditionMode;
  switch (t) {
    case T::Trigger: return m == M::Set;
    case T::Bool: return m == M::Set || m == M::Equals || m == M::NotEquals;
    case T::Int: return m == M::Equals || m == M::NotEquals || m == M::Greater || m == M::Less;
    case T::Float: return m == M::Greater || m == M::Less;
  }
  return false;
}

// Binary search, so `index` must be sorted by name as IndexOf leaves it. lower_bound stops at the
// first name not less than the wanted one, hence the equality test; -1 means not found.
int Find(const std::vector<std::pair<std::string_view, int>>& index, std::string_view name) {
  auto it = std::lower_bound(index.begin(), index.end(), name,
                             [](const std::pair<std::string_view, int>& e, std::string_view n) { return e.first < n; });
  return it != index.end() && it->first == name ? it->second : -1;
}

// Views into the names of `items` (which must not move afterwards), sorted.
template <class T>
std::vector<std::pair<std::string_view, int>> IndexOf(const std::vector<T>& items) {
  // The views point at the strings inside `items`. If the vector grew later, short names stored
  // inside their string objects would move and leave the views dangling, so the index is built
  // after the last push_back.
  std::vector<std::pair<std::string_view, int>> index;
  for (size_t i = 0; i < items.size(); ++i) index.emplace_back(items[i].name, static_cast<int>(i));
  std::stable_sort(index.begin(), index.end(), [](auto& a, auto& b) { return a.first < b.first; });
  return index;
}

}  // namespace

const char* AnimatorGraph::TypeName(AnimatorParameterType type) { return ParameterTypeName(type); }

AnimatorGraph::AnimatorGraph(const AnimatorController& controller)
    : _file(controller.path() + ".json"), _where(controller.path() + ":AnimatorController") {
  // Parameters: the first of a name counts.
  std::vector<std::string> names;
  for (size_t i = 0; i < controller.parameters.size(); ++i) {
    const AnimatorParameter& p = controller.parameters[i];
    // Uses the position in the controller's list, not in `_parameters`, so the reported place
    // stays right after entries were skipped.
    std::string where = ".parameters[" + std::to_string(i) + "]";
    if (p.name.empty()) {
      AddProblem(where, "a parameter needs a name");
      continue;
    }
    if (std::find(names.begin(), names.end(), p.name) != names.end()) {
      AddProblem(where, "parameter '" + p.name + "' is declared twice");
      continue;
    }
    float v = p.defaultValue.number;
    if (p.type == AnimatorParameterType::Trigger) v = 0.f;  // a trigger starts unset
    // Defaults are brought to the form of their type: a bool of 0.5 becomes 1, and an int of 2.7
    // is cut to 2 (-2.7 to -2).
    if (p.type == AnimatorParameterType::Bool) v = v != 0.f ? 1.f : 0.f;
    if (p.type == AnimatorParameterType::Int) v = static_cast<float>(static_cast<int>(v));
    names.push_back(p.name);
    _parameters.push_back({p.name, p.type, v});
  }
  _parameterIndex = IndexOf(_parameters);

  // States first (transitions name them), then their contents.
  names.clear();
  // Skipped states make the two numberings differ: with states A, an unnamed one and B, `source`
  // is {0, 2}, so graph state 1 reads controller state 2.
  std::vector<size_t> source;  // controller state of each graph state
  for (size_t i = 0; i < controller.states.size(); ++i) {
    const AnimatorState& s = controller.states[i];
    std::string where = ".states[" + std::to_string(i) + "]";
    if (s.name.empty()) {
      AddProblem(where, "a state needs a name");
      continue;
    }
    if (std::find(names.begin(), names.end(), s.name) != names.end()) {
      AddProblem(where, "state '" + s.name + "' is declared twice");
      continue;
    }
    names.push_back(s.name);
    source.push_back(i);
    _states.push_back({s.name, s.speed, -1, -1, -1, {}, false, 0, 0});
  }
  _stateIndex = IndexOf(_states);
  if (_states.empty()) AddProblem("", "has no states");
  // The first kept state is the fallback; an unknown entry name is reported and leaves it in
  // place. Without states the entry is -1.
  _entry = _states.empty() ? -1 : 0;
  if (!controller.entry.empty() && !_states.empty()) {
    int e = FindState(controller.entry);
    if (e < 0)
      AddProblem(".entry", "no state '" + controller.entry + "'");
    else
      _entry = e;
  }

  // Resolves a name that must belong to a float parameter. On failure it records the problem and
  // returns -1, and the state itself is kept.
  auto floatParameter = [&](const std::string& name, const std::string& where) {
    int p = FindParameter(name);
    if (p < 0) {
      AddProblem(where, "no parameter '" + name + "'");
      return -1;
    }
    if (_parameters[p].type != AnimatorParameterType::Float) {
      AddProblem(where, "parameter '" + name + "' is a " + TypeName(_parameters[p].type) + ", not a float");
      return -1;
    }
    return p;
  };

  for (size_t k = 0; k < _states.size(); ++k) {
    const AnimatorState& s = controller.states[source[k]];
    State& st = _states[k];
    std::string where = ".states[" + std::to_string(source[k]) + "]";
    if (!s.speedParameter.empty()) st.speedParameter = floatParameter(s.speedParameter, where + ".speedParameter");
    // A blend that names only its x parameter counts too, so that its lack of motions is reported
    // below. A state with neither clip nor blend is accepted without a problem and has no motions.
    const bool hasBlend = !s.blend.motions.empty() || !s.blend.x.empty();
    if (s.clip && hasBlend) AddProblem(where, "has both a clip and a blend; the clip plays");
    if (s.clip) {
      // A plain clip is stored as a single motion at (0, 0), so both kinds of state end up in the
      // same list.
      st.motions.push_back({ClipIndex(*s.clip, where + ".clip"), 0.f, 0.f});
    } else if (hasBlend) {
      st.blendX = floatParameter(s.blend.x, where + ".blend.x");
      if (!s.blend.y.empty()) st.blendY = floatParameter(s.blend.y, where + ".blend.y");
      for (size_t m = 0; m < s.blend.motions.size(); ++m) {
        const BlendMotion& bm = s.blend.motions[m];
        std::string mw = where + ".blend.motions[" + std::to_string(m) + "]";
        if (!bm.clip) {
          AddProblem(mw, "a blend motion needs a clip");
          continue;
        }
        st.motions.push_back({ClipIndex(*bm.clip, mw + ".clip"), bm.x, bm.y});
      }
      if (st.motions.empty()) AddProblem(where + ".blend", "has no motions");
    }
    // The first motion's clip decides for the whole state; the loop flags of the other blended
    // clips are not looked at here.
    st.loop = !st.motions.empty() && _clips[st.motions.front().clip].loop;
  }

  // Transitions: any-state ones first, then each state's, in their written order.
  _firstAny = 0;
  AddTransitions(controller.anyState, ".anyState", true);
  _anyCount = static_cast<int>(_transitions.size());
  for (size_t k = 0; k < _states.size(); ++k) {
    // A state's transitions form one unbroken run in `_transitions`. With 2 any-state transitions
    // and 3 kept for the first state, that state gets first 2, count 3, and the next one starts at
    // 5. The count comes from the sizes, so dropped transitions are not in it.
    size_t first = _transitions.size();
    AddTransitions(controller.states[source[k]].transitions, ".states[" + std::to_string(source[k]) + "].transitions",
                   false);
    _states[k].firstTransition = static_cast<int>(first);
    _states[k].transitionCount = static_cast<int>(_transitions.size() - first);
  }
}

// Appends the valid transitions of one list, in order. Checking goes on after a first fault, so
// one build reports the bad destination and the bad conditions together.
void AnimatorGraph::AddTransitions(const std::vector<AnimatorTransition>& list, const std::string& where,
                                   bool anyState) {
  for (size_t i = 0; i < list.size(); ++i) {
    const AnimatorTransition& t = list[i];
    std::string tw = where + "[" + std::to_string(i) + "]";
    bool ok = true;
    int to = FindState(t.to);
    if (to < 0) {
      AddProblem(tw + ".to", "no state '" + t.to + "'");
      ok = false;
    }
    // Remembers where this transition's conditions begin, both for its stored range and for taking
    // them back if it is dropped.
    size_t first = _conditions.size();
    for (size_t c = 0; c < t.conditions.size(); ++c) {
      const AnimatorCondition& cond = t.conditions[c];
      std::string cw = tw + ".conditions[" + std::to_string(c) + "]";
      int p = FindParameter(cond.parameter);
      if (p < 0) {
        AddProblem(cw, "no parameter '" + cond.parameter + "'");
        ok = false;
        continue;
      }
      AnimatorParameterType type = _parameters[p].type;
      if (!ModeFits(type, cond.mode)) {
        AddProblem(cw, std::string("'") + ModeName(cond.mode) + "' does not apply to the " + TypeName(type) +
                           " parameter '" + cond.parameter + "'");
        ok = false;
        continue;
      }
      _conditions.push_back({p, type, cond.mode, cond.value.number});
    }
    if (t.conditions.empty() && t.exitTime < 0.f) {
      // It would fire on every frame.
      AddProblem(tw, "a transition needs a condition or an exit time");
      ok = false;
    }
    if (!ok) {
      // Removes the conditions already added. If the second of three is unknown, the first and
      // third were stored and go again. The transition is dropped whole, since without one of its
      // conditions it would fire too easily.
      _conditions.resize(first);
      continue;
    }
    // A negative duration becomes 0. The self flag is taken from the data only for any-state
    // transitions; a state's own transition may lead back to that state.
    _transitions.push_back({to, static_cast<int>(first), static_cast<int>(_conditions.size() - first), t.exitTime,
                            std::max(0.f, t.duration), anyState ? t.canTransitionToSelf : true});
  }
}

// Returns the clip's index, adding it on first use. Clips are matched by address, so a clip used
// in several states is stored once and its problems are reported once, under the first place that
// used it. The entry keeps pointers to the clip and its curves, which must therefore stay alive
// and in place as long as the graph is used.
int AnimatorGraph::ClipIndex(const AnimationClip& clip, const std::string& where) {
  for (size_t i = 0; i < _clips.size(); ++i)
    if (_clips[i].clip == &clip) return static_cast<int>(i);
  Clip c{&clip, clip.Duration(), clip.loop, {}, {}};
  std::string cw = where + " (" + clip.path() + ")";
  for (size_t i = 0; i < clip.curves.size(); ++i) {
    const ClipCurve& cc = clip.curves[i];
    // Skipped before GroupIndex is called, so an empty curve creates no group and sets no mask
    // bit.
    if (cc.curve.keys.empty()) continue;
    // Packs group and property into one number: group 2 with property 4 gives 2 * kChannels + 4,
    // and division and remainder by kChannels give them back. This needs property values below
    // kChannels. Groups are shared between clips, so curves of different clips for the same path
    // and property get the same slot.
    int slot = GroupIndex(cc.path) * kChannels + static_cast<int>(cc.property);
    // Within one clip the first curve for a slot wins; later ones are reported and left out.
    bool twice = std::any_of(c.curves.begin(), c.curves.end(), [&](const CurveRef& r) { return r.slot == slot; });
    if (twice) {
      AddProblem(cw, "curves[" + std::to_string(i) + "] animates '" + cc.path + "' a second time the same way");
      continue;
    }
    _groups[slot / kChannels].mask = static_cast<uint16_t>(_groups[slot / kChannels].mask | (1u << (slot % kChannels)));
    bool rotation = cc.property == AnimatedProperty::RotationX || cc.property == AnimatedProperty::RotationY ||
                    cc.property == AnimatedProperty::RotationZ;
    c.curves.push_back({slot, rotation, &cc.curve});
  }
  for (const ClipEvent& e : clip.events) {
    if (e.operation.empty()) {
      AddProblem(cw, "an event needs an operation");
      continue;
    }
    // Keeps the event inside the clip: one at 5 seconds in a 2-second clip moves to 2.
    float t = std::clamp(e.time, 0.f, c.length);
    c.events.push_back({t, t / c.length, AnimationEvents::Intern(e.operation), e.operation, e.argument});
  }
  // Stable, so events at the same time keep their written order.
  std::stable_sort(c.events.begin(), c.events.end(),
                   [](const EventRef& a, const EventRef& b) { return a.time < b.time; });
  _clips.push_back(std::move(c));
  return static_cast<int>(_clips.size() - 1);
}

// Finds the group of a child path or appends one with an empty mask. Groups are only appended, so
// indices already packed into slots stay valid.
int AnimatorGraph::GroupIndex(const std::string& path) {
  for (size_t i = 0; i < _groups.size(); ++i)
    if (_groups[i].path == path) return static_cast<int>(i);
  _groups.push_back({path, 0});
  return static_cast<int>(_groups.size() - 1);
}

// Neither lookup records a problem: they return -1, and the callers here report it with the place
// in the data.
int AnimatorGraph::FindParameter(std::string_view name) const { return Find(_parameterIndex, name); }
int AnimatorGraph::FindState(std::string_view name) const { return Find(_stateIndex, name); }

// `where` is a suffix such as ".states[2].transitions[0].to" and is joined to the controller's
// path and type; an empty one means the controller itself.
void AnimatorGraph::AddProblem(const std::string& where, std::string message) {
  _problems.push_back({_file, 0, _where + where, std::move(message)});
}

}  // namespace fs
