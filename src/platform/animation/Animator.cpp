/*
 * Plays an animator controller's state graph on the transforms below its object. Binding happens
 * on demand: EnsureBound compares the controller with the bound one, and Bind stores the rest pose
 * and the parameter defaults. Advance takes at most one transition, moves the playing states on,
 * sums their weighted offsets from rest in _deltas and writes the pose. Events are only collected
 * there; Dispatch sends them afterwards, so receivers do not run in the middle of a pass. Each
 * target owns one block of channels at the same place in _rest and _deltas.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/AnimatorGraph.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/math/Color.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"

namespace fs {

FS_COMPONENT(Animator) {
  // The casts pick the overloads that take a name, since the id versions share it.
  type.Field("controller", &Animator::controller)
      .Operation("SetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger))
      .Operation("ResetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::ResetTrigger))
      .Operation("Rebind", &Animator::Rebind);
}

namespace {

using Graph = AnimatorGraph;
using Type = AnimatorParameterType;
using Mode = AnimatorConditionMode;

constexpr int kMaxLoopsPerPass = 16;  // events of a looping clip in one frame (a tiny clip at high speed)
// Bits 0 to 2 are position x, y, z, bits 3 to 5 rotation and bits 6 to 8 scale, the order in which
// Bind stores the rest values.
constexpr uint16_t kPositionBits = 0x7, kRotationBits = 0x38, kScaleBits = 0x1c0;

}  // namespace

// ---- life cycle

void Animator::OnEnable() { world().GetModule<AnimatorSystem>().Add(*this); }
void Animator::OnDisable() {
  if (AnimatorSystem* s = world().FindModule<AnimatorSystem>()) s->Remove(*this);
}

// ---- binding

bool Animator::EnsureBound() {
  // A changed controller handle leads to a new binding. If the controller was taken away while a
  // graph was bound, Bind still runs, to put the pose back to rest, and the result is false.
  AnimatorController* c = controller.Get();
  if (c && _graph && controller.handle() == _boundController) return true;
  if (!c && !_graph) return false;
  Bind();
  return _graph != nullptr;
}

// RestPose has to come first: it needs the old targets, and the rest values read below would
// otherwise be taken from a half-played pose.
void Animator::Bind() {
  RestPose();  // what the previous controller animated goes back to rest
  AnimatorController* c = controller.Get();
  _boundController = controller.handle();
  _graph = c ? &c->graph() : nullptr;
  _targets.clear();
  _rest.clear();
  _deltas.clear();
  _params.clear();
  _current = {};
  _previous = {};
  _fading = false;
  if (!_graph) return;
  for (const Graph::Parameter& p : _graph->parameters()) {
    Slot s;
    // A slot is read as f or i according to the parameter's type; bools and triggers live in i as
    // 0 or 1.
    if (p.type == Type::Float)
      s.f = p.defaultValue;
    else
      s.i = static_cast<int>(p.defaultValue);
    _params.push_back(s);
  }
  for (const Graph::Group& g : _graph->groups()) {
    Transform* t = g.path.empty() ? &transform() : transform().Find(g.path);
    if (!t) Log::Warning(name() + ": Animator: no child '" + g.path + "' for the curves of " + c->path());
    // A missing child still gets a target and nine rest values, so that later groups keep their
    // places: rotation x of group 2 is at 2 x 9 + 3 = 21.
    Target target{Ref<Transform>(t), g.mask, t ? t->localRotation() : Quaternion(1, 0, 0, 0)};
    Vector3 p = t ? t->localPosition() : Vector3(0), e = t ? t->localEulerAngles() : Vector3(0),
            s = t ? t->localScale() : Vector3(1);
    for (const Vector3& v : {p, e, s})
      for (int k = 0; k < 3; ++k) _rest.push_back(v[k]);
    _targets.push_back(target);
  }
  _deltas.assign(_rest.size(), 0.f);
  // Sized for the state with the most motions, so Weights can fill it for any state without
  // resizing.
  size_t motions = 1;
  for (const Graph::State& s : _graph->states()) motions = std::max(motions, s.motions.size());
  _weights.assign(motions, 0.f);
  Enter(_graph->entry(), 0.f);
}

// Puts back just the axes in the mask, so changes by other code to the remaining position and
// scale axes survive. Rotation goes back whole, from the stored quaternion, as soon as one of its
// axes is animated.
void Animator::RestPose() {
  for (size_t i = 0; i < _targets.size(); ++i) {
    Transform* t = _targets[i].transform.Get();
    if (!t) continue;
    const uint16_t m = _targets[i].mask;
    const float* r = &_rest[i * Graph::kChannels];
    if (m & kPositionBits) {
      Vector3 p = t->localPosition();
      for (int k = 0; k < 3; ++k)
        if (m & (1u << k)) p[k] = r[k];
      t->SetLocalPosition(p);
    }
    if (m & kRotationBits) t->SetLocalRotation(_targets[i].restRotation);
    if (m & kScaleBits) {
      Vector3 s = t->localScale();
      for (int k = 0; k < 3; ++k)
        if (m & (1u << (6 + k))) s[k] = r[6 + k];
      t->SetLocalScale(s);
    }
  }
}

// Clearing the graph makes EnsureBound bind again even with the same controller. Parameters return
// to their defaults and the entry state starts over.
void Animator::Rebind() {
  RestPose();
  _targets.clear();  // Bind must not write the rest pose a second time
  _graph = nullptr;
  _boundController = {};
  EnsureBound();
}

// ---- parameters

void Animator::WarnOnce(const std::string& key, const std::string& text) const {
  // Keys with a control character keep the kinds of warning apart: a wrong type and a refused
  // value for the same parameter are each reported once.
  if (std::find(_warned.begin(), _warned.end(), key) != _warned.end()) return;
  _warned.push_back(key);
  Log::Warning(text);
}

// The id is an index into the parameters of the graph bound now, so it may mean something else
// after a change of controller. The -1 of a failed lookup is turned down by Fits without a second
// warning.
int Animator::Lookup(const std::string& parameter) {
  if (!EnsureBound()) {
    WarnOnce("\x01", name() + ": Animator has no controller (parameter '" + parameter + "')");
    return -1;
  }
  int id = _graph->FindParameter(parameter);
  if (id < 0) WarnOnce(parameter, name() + ": Animator has no parameter '" + parameter + "'");
  return id;
}

int Animator::ParameterId(const std::string& parameter) { return Lookup(parameter); }

bool Animator::HasParameter(const std::string& parameter) {
  return EnsureBound() && _graph->FindParameter(parameter) >= 0;
}

// An id out of range fails silently, a wrong type warns once. The exception works one way: SetBool
// may set a trigger, but SetTrigger on a plain bool is refused.
bool Animator::Fits(int id, AnimatorParameterType type) const {
  if (!_graph || id < 0 || id >= static_cast<int>(_params.size())) return false;
  const Graph::Parameter& p = _graph->parameters()[id];
  // A trigger is a bool that transitions reset: bool access works on it.
  if (p.type == type || (type == Type::Bool && p.type == Type::Trigger)) return true;
  WarnOnce(p.name + "\x02" + Graph::TypeName(type), name() + ": Animator parameter '" + p.name + "' is a " +
                                                        Graph::TypeName(p.type) + ", not a " + Graph::TypeName(type));
  return false;
}

void Animator::SetTrigger(int id) {
  // Binding comes before the check because it refills _params. The trigger then stays set until a
  // transition that tests it is taken or it is reset.
  if (EnsureBound() && Fits(id, Type::Trigger)) _params[id].i = 1;
}
void Animator::ResetTrigger(int id) {
  if (EnsureBound() && Fits(id, Type::Trigger)) _params[id].i = 0;
}
void Animator::SetBool(int id, bool value) {
  if (EnsureBound() && Fits(id, Type::Bool)) _params[id].i = value ? 1 : 0;
}
void Animator::SetInt(int id, int value) {
  if (EnsureBound() && Fits(id, Type::Int)) _params[id].i = value;
}
void Animator::SetFloat(int id, float value) {
  if (!EnsureBound() || !Fits(id, Type::Float)) return;
  if (!std::isfinite(value)) {
    // One bad value would spoil the state's time for good.
    WarnOnce(_graph->parameters()[id].name + "\x03", name() + ": Animator parameter '" + _graph->parameters()[id].name +
                                                         "' refused a value that is not a number");
    return;
  }
  _params[id].f = value;
}
// The getters by id are const and do not bind: before the first binding they return false or 0.
// Those by name bind through Lookup.
bool Animator::GetBool(int id) const { return Fits(id, Type::Bool) && _params[id].i != 0; }
int Animator::GetInt(int id) const { return Fits(id, Type::Int) ? _params[id].i : 0; }
float Animator::GetFloat(int id) const { return Fits(id, Type::Float) ? _params[id].f : 0.f; }

void Animator::SetTrigger(const std::string& n) { SetTrigger(Lookup(n)); }
void Animator::ResetTrigger(const std::string& n) { ResetTrigger(Lookup(n)); }
void Animator::SetBool(const std::string& n, bool value) { SetBool(Lookup(n), value); }
void Animator::SetInt(const std::string& n, int value) { SetInt(Lookup(n), value); }
void Animator::SetFloat(const std::string& n, float value) { SetFloat(Lookup(n), value); }
bool Animator::GetBool(const std::string& n) { return GetBool(Lookup(n)); }
int Animator::GetInt(const std::string& n) { return GetInt(Lookup(n)); }
float Animator::GetFloat(const std::string& n) { return GetFloat(Lookup(n)); }

// A negative speed is accepted and plays backwards. A value that is not finite would spoil the
// time of the playing state.
void Animator::SetSpeed(float speed) {
  if (!std::isfinite(speed)) {
    Log::Warning(name() + ": Animator speed must be a number");
    return;
  }
  _speed = speed;
}

// ---- states

void Animator::Enter(int state, float normalisedTime) { _current = {state, normalisedTime, normalisedTime, true}; }

// Jumps without a cross-fade and drops one that is running; parameters and set triggers are left
// alone. A start time of 0.5 begins halfway through the state.
void Animator::Play(const std::string& state, float normalisedTime) {
  if (!EnsureBound()) {
    WarnOnce("\x01", name() + ": Animator has no controller (state '" + state + "')");
    return;
  }
  int s = _graph->FindState(state);
  if (s < 0) {
    WarnOnce("\x04" + state, name() + ": Animator has no state '" + state + "'");
    return;
  }
  _fading = false;
  _previous = {};
  Enter(s, std::isfinite(normalisedTime) ? normalisedTime : 0.f);
}

// During a fade this is the state being faded in. The static empty string gives the returned
// reference something lasting to refer to.
const std::string& Animator::currentStateName() {
  static const std::string kNone;
  if (!EnsureBound() || _current.state < 0) return kNone;
  return _graph->states()[_current.state].name;
}

// Counts passes as well as the place within one: 2.25 is a quarter into the third pass. It also
// runs on past 1 in a state that does not loop.
float Animator::normalisedTime() {
  return EnsureBound() && _current.state >= 0 ? static_cast<float>(_current.time) : 0.f;
}

// ---- a pass

bool Animator::Holds(int index) const {
  const Graph::Transition& t = _graph->transitions()[index];
  // A negative exit time means that there is none to wait for.
  if (t.exitTime >= 0.f) {
    const Graph::State& s = _graph->states()[_current.state];
    // These are the times of the previous pass, as Advance tests transitions before moving on.
    // With an exit at 0.8, going from 1.7 to 1.9 crosses it (floor 0.9 is 0, floor 1.1 is 1);
    // going from 1.9 to 2.1 does not (1.1 and 1.3 both give 1).
    const double n = _current.time, last = _current.lastTime, e = t.exitTime;
    // A looping state offers an exit below 1 once per pass, when its time crosses it.
    bool reached = s.loop && e < 1.0 ? n > last && std::floor(n - e) > std::floor(last - e) : n >= e;
    if (!reached) return false;
  }
  const auto& conditions = _graph->conditions();
  // All conditions must hold, and a transition without conditions passes. Triggers are only read
  // here, so a test that fails does not use them up.
  for (int i = t.firstCondition; i < t.firstCondition + t.conditionCount; ++i) {
    const Graph::Condition& c = conditions[i];
    const Slot& v = _params[c.parameter];
    bool ok = false;
    switch (c.mode) {
      case Mode::Set: ok = v.i != 0; break;
      case Mode::Equals:
        ok = c.type == Type::Bool ? (v.i != 0) == (c.value != 0.f) : v.i == static_cast<int>(c.value);
        break;
      case Mode::NotEquals:
        ok = c.type == Type::Bool ? (v.i != 0) != (c.value != 0.f) : v.i != static_cast<int>(c.value);
        break;
      case Mode::Greater: ok = c.type == Type::Float ? v.f > c.value : static_cast<float>(v.i) > c.value; break;
      case Mode::Less: ok = c.type == Type::Float ? v.f < c.value : static_cast<float>(v.i) < c.value; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Only the triggers tested by the taken transition are cleared; others stay set for a later pass.
void Animator::TakeTransition(int index) {
  const Graph::Transition& t = _graph->transitions()[index];
  const auto& conditions = _graph->conditions();
  for (int i = t.firstCondition; i < t.firstCondition + t.conditionCount; ++i)
    if (conditions[i].type == Type::Trigger) _params[conditions[i].parameter].i = 0;  // consumed
  if (t.duration > 0.f && _current.state >= 0) {
    // Copied before Enter overwrites it. At most two states are blended, so a transition taken
    // during a fade drops the state that was fading out.
    _previous = _current;
    _fading = true;
    _fadeElapsed = 0.f;
    _fadeDuration = t.duration;
  } else {
    _fading = false;
    _previous = {};
  }
  Enter(t.to, 0.f);
}

// Fills _weights for the state's motions and returns the length in seconds of one pass. The array
// is shared, so the values hold until the next call.
float Animator::Weights(int state) {
  const Graph::State& s = _graph->states()[state];
  const size_t n = s.motions.size();
  if (n == 0) return 1.f;  // an empty state lasts a second
  std::fill(_weights.begin(), _weights.begin() + static_cast<std::ptrdiff_t>(n), 0.f);
  if (n == 1 || s.blendX < 0) {
    _weights[0] = 1.f;
  } else if (s.blendY < 0) {
    // Along one parameter: the two motions either side share the weight.
    const float v = _params[s.blendX].f;
    // Motions at 2 and 6 with the parameter at 3 give t = 0.25, so weights 0.75 and 0.25. Beyond
    // either end one neighbour is missing and the outermost motion takes all the weight.
    int lo = -1, hi = -1;
    for (size_t i = 0; i < n; ++i) {
      float x = s.motions[i].x;
      if (x <= v && (lo < 0 || x > s.motions[lo].x)) lo = static_cast<int>(i);
      if (x >= v && (hi < 0 || x < s.motions[hi].x)) hi = static_cast<int>(i);
    }
    if (lo < 0 || hi < 0 || lo == hi || s.motions[hi].x == s.motions[lo].x) {
      _weights[lo >= 0 ? lo : hi] = 1.f;
    } else {
      float t = (v - s.motions[lo].x) / (s.motions[hi].x - s.motions[lo].x);
      _weights[lo] = 1.f - t;
      _weights[hi] = t;
    }
  } else {
    // On two parameters: by inverse squared distance; a motion exactly at the point takes it all.
    const float vx = _params[s.blendX].f, vy = _params[s.blendY].f;
    float sum = 0.f;
    for (size_t i = 0; i < n; ++i) {
      float dx = s.motions[i].x - vx, dy = s.motions[i].y - vy, d2 = dx * dx + dy * dy;
      // Avoids dividing by zero. Otherwise, motions at distances 1 and 2 get 1 and 0.25, which the
      // sum of 1.25 turns into 0.8 and 0.2.
      if (d2 < 1e-8f) {
        std::fill(_weights.begin(), _weights.begin() + static_cast<std::ptrdiff_t>(n), 0.f);
        _weights[i] = 1.f;
        sum = 1.f;
        break;
      }
      _weights[i] = 1.f / d2;
      sum += _weights[i];
    }
    for (size_t i = 0; i < n; ++i) _weights[i] /= sum;
  }
  // The mean length by weight: 0.75 of a 1 s clip and 0.25 of a 2 s clip make 1.25 s. The lower
  // bound is there because AdvanceState divides by the result.
  float length = 0.f;
  for (size_t i = 0; i < n; ++i) length += _weights[i] * _graph->clips()[s.motions[i].clip].length;
  return std::max(length, 1e-4f);
}

// Moves one state on, adds its clips' offsets to _deltas and appends the events it passed to the
// list. It writes no transform, so a fade can call it for both states before WritePose runs.
void Animator::AdvanceState(Playing& p, float step, float weight, std::vector<FiredEvent>& out) {
  const Graph::State& s = _graph->states()[p.state];
  const float length = Weights(p.state);
  const float speed = s.speed * (s.speedParameter >= 0 ? _params[s.speedParameter].f : 1.f);
  const double a = p.time;
  // Time counts in passes: a step of 0.1 s in a 2 s state adds 0.05. A state that does not loop
  // stops at 0 when played backwards, but is not held at 1, so later exit times can still be
  // reached.
  double b = a + static_cast<double>(step) * speed / length;
  if (!s.loop && b < 0.0) b = 0.0;
  const bool fresh = p.fresh;
  p.lastTime = a;
  p.time = b;
  p.fresh = false;
  const double span = b - a;
  // The place within the clips: a looping 2.25 gives 0.25 and -0.25 gives 0.75, while a state that
  // does not loop holds its first or last frame.
  const double local = s.loop ? b - std::floor(b) : std::clamp(b, 0.0, 1.0);

  for (size_t m = 0; m < s.motions.size(); ++m) {
    const float w = weight * (s.motions.size() == 1 ? 1.f : _weights[m]);
    // A motion without weight moves nothing and fires no events.
    if (w <= 0.f) continue;
    const int ci = s.motions[m].clip;
    const Graph::Clip& clip = _graph->clips()[ci];

    const float t = static_cast<float>(local) * clip.length;
    for (const Graph::CurveRef& c : clip.curves) {
      const float v = c.curve->Evaluate(t), r = _rest[c.slot];
      // Offsets from rest make partial weights work: rest 1, value 3 and weight 0.25 give 1.5. For
      // angles the shorter way round counts, so from 350 to 10 degrees is +20, not -340.
      _deltas[c.slot] += w * (c.rotation ? Math::DeltaAngle(r, v) : v - r);
    }

    const auto& events = clip.events;
    if (events.empty()) continue;
    auto fire = [&](int e, double x) {
      // The first value says how far into this pass the event lies: from 0.5 to 0.7, an event at
      // 0.6 gets 0.5. Dispatch sorts by it across motions and states.
      out.push_back({span != 0.0 ? static_cast<float>((x - a) / span) : 0.f, w, ci, e});
    };
    const int count = static_cast<int>(events.size());
    if (b >= a) {
      // The start is left out because the pass before already covered it. A freshly entered state
      // includes it, so an event at time 0 fires on entry.
      auto passed = [&](double x, double hi) { return (x > a || (fresh && x >= a)) && x <= hi; };
      if (!s.loop) {
        const double hi = std::min(b, 1.0);
        for (int e = 0; e < count; ++e)
          if (passed(events[e].normalised, hi)) fire(e, events[e].normalised);
      } else {
        // From 0.9 to 2.1 an event at 0.5 is tried at 0.5, 1.5 and 2.5, and fires at 1.5. Beyond
        // the loop limit events are dropped, though the state's time still moves the full way.
        const double k0 = std::floor(a), k1 = std::min(std::floor(b), k0 + kMaxLoopsPerPass);
        for (double k = k0; k <= k1; k += 1.0)
          for (int e = 0; e < count; ++e)
            if (passed(k + events[e].normalised, b)) fire(e, k + events[e].normalised);
      }
    } else {
      // Playing backwards: events come in reverse order.
      auto passed = [&](double x, double lo) { return x < a && x >= lo; };
      if (!s.loop) {
        const double lo = std::max(b, 0.0);
        for (int e = count - 1; e >= 0; --e)
          if (passed(events[e].normalised, lo)) fire(e, events[e].normalised);
      } else {
        // The same limit downwards: from 1.2 to 0.8 an event at 0.9 is tried at 1.9, then at 0.9,
        // where it fires.
        const double k0 = std::floor(a), k1 = std::max(std::floor(b), k0 - kMaxLoopsPerPass);
        for (double k = k0; k >= k1; k -= 1.0)
          for (int e = count - 1; e >= 0; --e)
            if (passed(k + events[e].normalised, b)) fire(e, k + events[e].normalised);
      }
    }
  }
}

void Animator::WritePose() {
  for (size_t i = 0; i < _targets.size(); ++i) {
    Transform* t = _targets[i].transform.Get();
    if (!t) continue;
    const uint16_t m = _targets[i].mask;
    const float* r = &_rest[i * Graph::kChannels];
    const float* d = &_deltas[i * Graph::kChannels];
    if (m & kPositionBits) {
      // Axes no clip animates stay free for other code.
      Vector3 p = t->localPosition();
      for (int k = 0; k < 3; ++k)
        if (m & (1u << k)) p[k] = r[k] + d[k];
      t->SetLocalPosition(p);
    }
    // A rotation is written whole. Axes without a curve have an offset of 0 and so go to their
    // rest angle, unlike free position and scale axes.
    if (m & kRotationBits) t->SetLocalRotation(Math::Euler(r[3] + d[3], r[4] + d[4], r[5] + d[5]));
    if (m & kScaleBits) {
      Vector3 s = t->localScale();
      for (int k = 0; k < 3; ++k)
        if (m & (1u << (6 + k))) s[k] = r[6 + k] + d[6 + k];
      t->SetLocalScale(s);
    }
  }
}

// Transitions are tested first, so a state entered now already moves by this step and shows in
// this pose.
void Animator::Advance(float deltaTime, std::vector<FiredEvent>& out) {
  if (!EnsureBound() || _current.state < 0) return;
  const float step = deltaTime * _speed;

  // One transition per pass: any-state ones first, then the current state's (not during a fade).
  int fired = -1;
  const int anyEnd = _graph->firstAnyState() + _graph->anyStateCount();
  for (int i = _graph->firstAnyState(); i < anyEnd && fired < 0; ++i) {
    const Graph::Transition& t = _graph->transitions()[i];
    // Without this, an any-state transition whose bool stays true would restart its own state on
    // each pass.
    if (t.to == _current.state && !t.toSelf) continue;
    if (Holds(i)) fired = i;
  }
  if (fired < 0 && !_fading) {
    const Graph::State& s = _graph->states()[_current.state];
    for (int i = s.firstTransition; i < s.firstTransition + s.transitionCount && fired < 0; ++i)
      if (Holds(i)) fired = i;
  }
  if (fired >= 0) TakeTransition(fired);

  float weight = 1.f;
  if (_fading) {
    // The absolute value lets a fade finish when playing backwards; at speed 0 it stands still. At
    // 0.05 s of a 0.2 s fade the new state weighs 0.25 and the old one 0.75.
    _fadeElapsed += std::fabs(step);
    if (_fadeElapsed >= _fadeDuration) {
      _fading = false;
      _previous = {};
    } else {
      weight = _fadeElapsed / _fadeDuration;
    }
  }
  std::fill(_deltas.begin(), _deltas.end(), 0.f);
  AdvanceState(_current, step, weight, out);
  // The state fading out keeps playing and can still fire events, with the smaller weight.
  if (_fading) AdvanceState(_previous, step, 1.f - weight, out);
  WritePose();
}

// Stops early when a receiver ends the animator or hides its object; the remaining events are then
// lost.
void Animator::Dispatch(std::vector<FiredEvent>& events) {
  if (events.empty() || !_graph) return;
  // In time order (stable; the list is short and mostly sorted, and this sort does not allocate).
  for (size_t i = 1; i < events.size(); ++i)
    for (size_t j = i; j > 0 && events[j].at < events[j - 1].at; --j) std::swap(events[j], events[j - 1]);
  const AnimatorGraph* graph = _graph;  // a receiver may change the controller: this pass's events stay valid
  AnimationEvents& bus = world().GetModule<AnimationEvents>();
  Ref<Animator> self(this);
  GameObject& object = gameObject();
  for (const FiredEvent& f : events) {
    if (!self || !object.activeInHierarchy()) break;  // a receiver destroyed or hid the animator
    const Graph::Clip& clip = graph->clips()[f.clip];
    const Graph::EventRef& e = clip.events[f.event];
    AnimationEvent event{e.operation, e.argument, e.time, f.weight, clip.clip, this};
    // The warning is kept per operation, so a second clip naming the same unheard operation adds
    // none.
    if (!bus.Send(object, event, e.operationId) &&
        std::find(_noReceiver.begin(), _noReceiver.end(), e.operationId) == _noReceiver.end()) {
      _noReceiver.push_back(e.operationId);
      Log::Warning(name() + ": no receiver for animation event '" + std::string(e.operation) + "' of clip " +
                   clip.clip->path());
    }
  }
}

}  // namespace fs
