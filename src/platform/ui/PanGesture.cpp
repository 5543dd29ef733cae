/*
 * Recognises a pan from tracked pointers and reports it through onStateChanged. The component
 * registers with the UiSystem while enabled. A press adds a pointer, moves update the focus and
 * may begin or change the pan, and the last release ends it. A pan still running when the
 * component is disabled is ended too.
 */
#include "platform/ui/PanGesture.h"

#include <algorithm>

#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiEnums.h"
#include "platform/ui/UiSystem.h"

namespace fs {

FS_COMPONENT(PanGesture) { type.Field("minimumDistance", &PanGesture::minimumDistance); }

void PanGesture::OnEnable() { world().GetModule<UiSystem>().AddGesture(this); }

void PanGesture::OnDisable() {
  if (UiSystem* ui = world().FindModule<UiSystem>()) ui->RemoveGesture(this);
  // Noted before the state changes; the pointers are cleared first, so listeners to the end see a
  // touch count of 0.
  bool live = _state == GestureState::Began || _state == GestureState::Changed;
  _pointers.clear();
  if (live) SetState(GestureState::Ended);
}

Vector2 PanGesture::Mean() const {
  Vector2 sum(0.f);
  for (auto& p : _pointers) sum += p.position;
  // With no pointer left the last focus is kept, which also avoids dividing by zero.
  return _pointers.empty() ? _focus : sum / float(_pointers.size());
}

void PanGesture::SetState(GestureState s) {
  // The state is stored before the event, so listeners read the new one.
  _state = s;
  onStateChanged.Invoke(*this);
}

void PanGesture::PointerDown(int id, const Vector2& position) {
  if (std::any_of(_pointers.begin(), _pointers.end(), [&](const Tracked& t) { return t.id == id; })) return;
  // Ended stays readable until the next first press and is then reset without an event.
  if (_pointers.empty() && _state == GestureState::Ended) _state = GestureState::Possible;
  _pointers.push_back({id, position, position});
  Vector2 before = _focus;
  _focus = Mean();
  _delta = _focus - before;
  if (_state == GestureState::Possible && minimumDistance <= 0.f) {
    _delta = Vector2(0.f);
    SetState(GestureState::Began);
  }
}

void PanGesture::PointerMove(int id, const Vector2& position) {
  auto it = std::find_if(_pointers.begin(), _pointers.end(), [&](const Tracked& t) { return t.id == id; });
  if (it == _pointers.end()) return;
  it->position = position;
  Vector2 before = _focus;
  _focus = Mean();
  _delta = _focus - before;
  if (_state == GestureState::Possible) {
    // Distance counts from this pointer's own press, not from the focus: a move from (0, 0) to (6,
    // 8) is 10 and begins a pan at the default minimum.
    if (Math::Magnitude(position - it->start) >= minimumDistance) SetState(GestureState::Began);
  } else if (_delta != Vector2(0.f)) {
    SetState(GestureState::Changed);
  }
}

void PanGesture::PointerUp(int id, const Vector2& position) {
  auto it = std::find_if(_pointers.begin(), _pointers.end(), [&](const Tracked& t) { return t.id == id; });
  if (it == _pointers.end()) return;
  it->position = position;
  // Taken before the erase, so the final focus still includes the lifted pointer.
  _focus = Mean();
  _pointers.erase(it);
  if (!_pointers.empty()) return;
  if (_state == GestureState::Began || _state == GestureState::Changed)
    SetState(GestureState::Ended);
  else
    _state = GestureState::Possible;
}

}  // namespace fs
