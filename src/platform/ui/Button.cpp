/*
 * Tracks which sources hold the button and turns that into events, clicks and a tint. Pointer
 * presses go through the same Press and Release pair that other sources can call, and both keep
 * _holds. A pointer's click also needs its id in _clickable, which is added on pointer down and
 * used up by the click. SetInteractable(false) and OnDisable release the current holds without
 * clicking.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"

namespace fs {

FS_COMPONENT(Button) {
  type.Field("interactable", &Button::interactable)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("action", &Button::action)
      .Field("focusable", &Button::focusable)
      .Field("onClick", &Button::onClick)
      .Operation("SetInteractable", &Button::SetInteractable)
      .Operation("Click", &Button::Click);
}

bool Button::IsUsable() const { return interactable && InteractableInHierarchy(); }

Graphic* Button::graphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return gameObject().GetComponent<Graphic>();
}

void Button::SetInteractable(bool on) {
  if (interactable == on) return;
  interactable = on;
  if (!on) {
    // A held press ends without a click: the jump that started on press must also end.
    std::vector<int> holds = _holds;
    // Walks a copy because Release erases from _holds.
    for (int s : holds) Release(s, false);
    _clickable.clear();
  }
  RefreshTint();
}

bool Button::Holds(int source) const { return std::find(_holds.begin(), _holds.end(), source) != _holds.end(); }

void Button::Press(int source) {
  if (!IsUsable() || Holds(source)) return;
  // Recorded before the tint and the event, so pressed() is already true for both.
  _holds.push_back(source);
  RefreshTint();
  onPress.Invoke();
}

void Button::Release(int source, bool click) {
  auto it = std::find(_holds.begin(), _holds.end(), source);
  if (it == _holds.end()) return;
  _holds.erase(it);
  RefreshTint();
  onRelease.Invoke();
  if (click) Click();
}

void Button::Click() {
  if (IsUsable()) onClick.Invoke();
}

void Button::Awake() { RefreshTint(); }
void Button::OnEnable() { RefreshTint(); }

void Button::OnDisable() {
  std::vector<int> holds = _holds;
  for (int s : holds) Release(s, false);
  _clickable.clear();
}

void Button::OnPointerDown(const PointerEvent& e) {
  if (!IsUsable()) return;
  std::erase(_clickable, e.pointerId);
  Press(e.pointerId);
  // An onPress handler may have disabled the button and ended this hold; such a press must not
  // click later.
  if (Holds(e.pointerId)) _clickable.push_back(e.pointerId);
}

void Button::OnPointerUp(const PointerEvent& e) {
  Release(e.pointerId, false);
  // A normal up keeps the id, because Release is told not to click and OnPointerClick decides
  // that; a cancelled one forfeits it.
  if (e.cancelled) std::erase(_clickable, e.pointerId);
}

void Button::OnPointerClick(const PointerEvent& e) {
  auto it = std::find(_clickable.begin(), _clickable.end(), e.pointerId);
  if (it == _clickable.end()) return;  // the press was not taken while usable
  _clickable.erase(it);
  Click();
}

void Button::RefreshTint() {
  Graphic* g = graphic();
  if (!g) return;
  g->SetTint(!IsUsable() ? disabledColor : pressed() ? pressedColor : normalColor);
}

}  // namespace fs
