/*
 * Collects device events in a queue and acts on them once per input phase. The device calls only
 * append; Dispatch takes the whole batch, shows it to the onDispatch listeners, then passes
 * pointer events to the UI system, keys and pad buttons to OnButton, and stick values into two
 * fields. UpdateMove and UpdateLook run last and turn the resulting state into joystick and swipe
 * input. Keys and pad buttons share one held list, which ties a release to the buttons its press
 * went to and also answers GetKey.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>

#include "platform/input/InputBindings.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/SwipeArea.h"
#include "platform/ui/UiSystem.h"

namespace fs {
namespace {

// The cast to unsigned char is needed because tolower is undefined for negative char values.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The size check must come first: this form of std::equal trusts b to be at least as long as a.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool Listed(const std::vector<std::string>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameName(n, name); });
}

bool Finite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

Input::Input(World& world) : _world(world) {
  // The callback keeps this, so the object must stay at its address while the world can still run
  // the phase.
  world.AddSystem(Phase::Input, 0, [this] { Dispatch(); });
}

// ---- devices

void Input::PointerDown(int id, const Vector2& p) {
  if (Finite(p)) _queue.push_back({Kind::Down, id, p, {}, true});
}
void Input::PointerMove(int id, const Vector2& p) {
  if (Finite(p)) _queue.push_back({Kind::Move, id, p, {}, false});
}
void Input::PointerUp(int id, const Vector2& p) {
  if (Finite(p)) _queue.push_back({Kind::Up, id, p, {}, false});
}
void Input::Queue(const InputEvent& event) {
  if (Finite(event.value)) _queue.push_back(event);
}
// Only events not yet dispatched go; held keys and the last stick values stay as they are.
void Input::DropQueued() { _queue.clear(); }
void Input::PointerCancel(int id) { _queue.push_back({Kind::Cancel, id, {}, {}, false}); }
void Input::KeyDown(std::string_view key) { _queue.push_back({Kind::Key, 0, {}, std::string(key), true}); }
void Input::KeyUp(std::string_view key) { _queue.push_back({Kind::Key, 0, {}, std::string(key), false}); }
void Input::PadButtonDown(std::string_view b) { _queue.push_back({Kind::Pad, 0, {}, std::string(b), true}); }
void Input::PadButtonUp(std::string_view b) { _queue.push_back({Kind::Pad, 0, {}, std::string(b), false}); }
// A reading that is not finite counts as a centred stick, so the last tilt does not stay in force.
// The clamp is per component: a corner reading of (1, 1) keeps its length of 1.41 until DeadZone
// brings it down to 1.
void Input::SetPadStick(PadStick stick, const Vector2& v) {
  Vector2 clean = Finite(v) ? glm::clamp(v, Vector2(-1.f), Vector2(1.f)) : Vector2(0.f);
  _queue.push_back({Kind::Stick, stick == PadStick::Left ? 0 : 1, clean, {}, false});
}

// ---- bindings

InputBindings* Input::bindings() const { return _bindings.Get(); }

void Input::SetBindings(InputBindings* bindings) { _bindings = bindings; }

bool Input::LoadBindings(ResourceStore& store, std::string_view path) {
  InputBindings* b = store.Load<InputBindings>(path);
  if (!b) {
    Log::Warning("input: no key bindings at '" + std::string(path) + "'; keys press no buttons");
    return false;
  }
  SetBindings(b);
  return true;
}

// ---- state

bool Input::GetKey(std::string_view key) const {
  // Held names are stored in lower case, so lowering the query once is enough. Pad button "A" is
  // held as "pad:a" and does not answer for the key "A".
  std::string k = Lower(key);
  return std::any_of(_held.begin(), _held.end(), [&](const Held& h) { return h.name == k; });
}
bool Input::GetKeyDown(std::string_view key) const { return Listed(_downThisFrame, key); }
bool Input::GetKeyUp(std::string_view key) const { return Listed(_upThisFrame, key); }

// ---- the input phase

void Input::Dispatch() {
  // Both lists last for one dispatch. A key pressed and released within the same batch ends up in
  // both, while GetKey already reads false.
  _downThisFrame.clear();
  _upThisFrame.clear();
  UiSystem& ui = _world.GetModule<UiSystem>();
  // Events raised below may queue more input (a test driver, a replay): those wait for the next frame.
  // The two lists trade places, so both keep their buffers from frame to frame.
  std::vector<InputEvent>& queue = _dispatching;
  // Emptied before the swap, so that _queue gets an empty list back and last frame's events are
  // not handled twice.
  queue.clear();
  queue.swap(_queue);
  onDispatch.Invoke(queue);
  for (const InputEvent& q : queue) {
    switch (q.kind) {
      case Kind::Down: ui.PointerDown(q.id, q.value); break;
      case Kind::Move: ui.PointerMove(q.id, q.value); break;
      case Kind::Up: ui.PointerUp(q.id, q.value); break;
      case Kind::Cancel: ui.PointerCancel(q.id); break;
      case Kind::Key: OnButton(q.name, false, q.down); break;
      case Kind::Pad: OnButton(q.name, true, q.down); break;
      case Kind::Stick: (q.id == 0 ? _stickL : _stickR) = q.value; break;
    }
  }
  // Runs after the whole batch, so of several stick values only the last counts, and a movement
  // key tapped within one batch moves nothing.
  UpdateMove();
  UpdateLook();
  // A screen that opened or closed moves a shown focus to what can take it now.
  if (ui.focusShown()) ui.RefreshFocus();
}

// The first name seen gets -1, the next -2, and so on. Names are not removed, so a key keeps the
// same source from press to release, and negative numbers stay apart from the window's pointer
// ids, which start at 1.
int Input::SourceOf(const std::string& name) {
  auto it = std::find(_sources.begin(), _sources.end(), name);
  if (it == _sources.end()) it = _sources.insert(_sources.end(), name);
  return -1 - static_cast<int>(it - _sources.begin());
}

// A press records the buttons it went to and the release goes to those same buttons, even if the
// bindings changed in between. The prefixed name is only for the held list; bindings and events
// get the raw name.
void Input::OnButton(const std::string& rawName, bool pad, bool down) {
  std::string name = (pad ? "pad:" : "") + Lower(rawName);
  auto held = std::find_if(_held.begin(), _held.end(), [&](const Held& h) { return h.name == name; });
  if (down) {
    if (held != _held.end()) return;  // key repeat
    Held h{name, SourceOf(name), {}};
    UiSystem& ui = _world.GetModule<UiSystem>();
    if (InputBindings* b = _bindings.Get()) {
      // The loop does not stop at the first match: a key listed under several actions presses a
      // button for each one found.
      for (const ActionBinding& a : b->actions)
        if (Listed(pad ? a.pad : a.keys, rawName))
          if (Button* button = ui.FindButton(a.action)) {
            h.buttons.emplace_back(button);
            button->Press(h.source);
          }
      // Nothing bound took it: on a menu it may move the focus or press the focused button.
      if (h.buttons.empty()) {
        // For a key listed more than once the order decides: next, then previous, then submit.
        // Moving the focus records no button, so its release presses nothing.
        if (Listed(pad ? b->focusNextPad : b->focusNextKeys, rawName))
          ui.MoveFocus(1);
        else if (Listed(pad ? b->focusPreviousPad : b->focusPreviousKeys, rawName))
          ui.MoveFocus(-1);
        else if (Listed(pad ? b->submitPad : b->submitKeys, rawName))
          if (Button* focused = ui.FocusOrFirst()) {
            h.buttons.emplace_back(focused);
            focused->Press(h.source);
          }
      }
    }
    // Added even when no button took the press, so that repeats are ignored and GetKey works for
    // unbound keys. It comes before the event, whose listeners already see the key as held.
    _held.push_back(std::move(h));
    if (!pad) _downThisFrame.push_back(rawName);
    (pad ? onPadButtonDown : onKeyDown).Invoke(rawName);
    return;
  }
  // A release without a recorded press leaves no trace, not even in the up list.
  if (held == _held.end()) return;
  // Taken out of the list before any button is released: whatever a release sets off finds the key
  // up and cannot invalidate the iterator.
  Held h = std::move(*held);
  _held.erase(held);
  if (!pad) _upThisFrame.push_back(rawName);
  // The button clicks only if it is still usable at the release.
  for (auto& r : h.buttons)
    if (Button* button = r.Get()) button->Release(h.source, true);
}

// Keeps the direction and remaps the length from dead zone..1 to 0..1. With a dead zone of 0.15, a
// length of 0.575 becomes 0.425 / 0.85 = 0.5.
Vector2 Input::DeadZone(const Vector2& v) const {
  float dz = _bindings ? _bindings->stickDeadZone : 0.15f;
  float len = Math::Magnitude(v);
  // The second test prevents a division by zero when the dead zone is set below zero.
  if (len <= dz || len == 0.f) return Vector2(0.f);
  // Rescale so that just past the dead zone reads small, not a jump to the dead-zone length.
  float t = dz < 1.f ? std::min(1.f, (len - dz) / (1.f - dz)) : 1.f;
  return v / len * t;
}

void Input::UpdateMove() {
  Vector2 keys(0.f);
  if (InputBindings* b = _bindings.Get()) {
    auto any = [&](const std::vector<std::string>& names) {
      return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return GetKey(n); });
    };
    // Opposite keys cancel out. Right and up give (1, 1), which the length limit below cuts to
    // about (0.71, 0.71).
    keys = {float(any(b->moveRight)) - float(any(b->moveLeft)), float(any(b->moveUp)) - float(any(b->moveDown))};
  }
  Vector2 move = keys + DeadZone(_stickL);
  float len = Math::Magnitude(move);
  if (len > 1.f) move /= len;
  // Still true on the first frame after movement ends, so that frame gets past the early return
  // and resets the joystick.
  bool was = _move != Vector2(0.f) || _moveTarget;
  _move = move;
  if (!was && move == Vector2(0.f)) return;  // idle: no widget search every frame
  // The joystick found when the move began is kept while it stays usable, as the look target is:
  // no widget search (and no layout) every frame the stick is held.
  Joystick* target = nullptr;
  if (move != Vector2(0.f) && _bindings) {
    target = _moveTarget.Get();
    if (!target || !target->InteractableInHierarchy())
      target = _world.GetModule<UiSystem>().FindJoystick(_bindings->moveAction);
  }
  // Covers both a stop, where target is null, and a change of joystick; without it the old one
  // would keep its last tilt.
  if (Joystick* old = _moveTarget.Get(); old && old != target) old->SetExternalInput(Vector2(0.f));
  _moveTarget = target;
  if (target) target->SetExternalInput(move);
}

void Input::UpdateLook() {
  Vector2 look = DeadZone(_stickR);
  SwipeArea* target = _lookTarget.Get();
  if (look == Vector2(0.f)) {
    if (target) target->EndExternal();
    _lookTarget = nullptr;
    return;
  }
  if (!target && _bindings) target = _world.GetModule<UiSystem>().FindSwipeArea(_bindings->lookAction);
  _lookTarget = target;
  if (!target) return;
  // Applies when the bindings are cleared during a drag; a new drag cannot start without them.
  float speed = 900.f;
  if (InputBindings* b = _bindings.Get())
    speed = b->lookScreens > 0.f ? b->lookScreens * static_cast<float>(_world.screenHeight()) : b->lookSpeed;
  // Unscaled time keeps the look speed independent of the game's time scale. With lookScreens at
  // 0.5 on a screen 960 high, full tilt drags 480 pixels a second, or 8 in a frame of 1/60 s.
  target->ExternalDrag(look * speed * _world.clock().unscaledDeltaTime);
}

}  // namespace fs
