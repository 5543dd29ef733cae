#pragma once
// Button: a control pressed by a pointer or by a key bound to its action. Press and release events
// come at once (a jump acts on press); a click needs a press and a release on the same button while
// it is usable (active, interactable, and not under a canvas group that locks it). A button that is
// not usable takes its press (nothing beneath it gets the tap) but does nothing, and shows its
// disabled tint on its target graphic.
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/resources/WiredEvent.h"
#include "platform/runtime/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace fs {

class Button : public PointerHandler {
 public:
  // ---- designer fields
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted by state; empty: the first graphic on this object
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::string action;      // input action whose keys press this button ("Jump"); "" for none
  bool focusable = false;  // menu buttons: reached by the focus keys (arrows, Tab, d-pad) and pressed by Enter / pad A
  WiredEvent onClick;

  // ---- code events
  Event<> onPress;
  Event<> onRelease;

  // ---- state
  bool IsUsable() const;
  void SetInteractable(bool on);
  bool pressed() const { return !_holds.empty(); }
  Graphic* graphic() const;  // the target graphic (or the first graphic on this object)

  // ---- pressing (pointer ids >= 0; keys and test drivers use their own negative sources)
  void Press(int source);
  // Ends a press of that source; clicks when asked and the button is still usable.
  void Release(int source, bool click);
  // Raises the click when usable (a tap without a pointer).
  void Click();

  // ---- life cycle
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // ---- pointer events
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  bool YieldsToScroll() const override { return true; }

 private:
  void RefreshTint();
  bool Holds(int source) const;

  std::vector<int> _holds;      // sources currently pressing
  std::vector<int> _clickable;  // pointer presses that may still click
};

}  // namespace fs
