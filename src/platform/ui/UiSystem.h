#pragma once
// UiSystem: the world's widget module. It keeps the canvases and gesture recognisers, lays the
// widget trees out into a flat list of nodes in draw order (what a renderer draws and what pointers
// hit, top-most last), and routes device-neutral pointer events: a press goes to the top-most widget
// that catches pointers (hidden branches, disabled graphics and canvas groups that do not block are
// skipped), and from there to the nearest object with a pointer handler, which keeps that pointer
// until it is released. Pointers no control took feed the gesture recognisers.
// Layout is rebuilt from the hierarchy whenever it is read, so it never shows a stale tree.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

namespace fs {

class World;
class GameObject;
class Canvas;
class Graphic;
class PanGesture;
class Button;
class Joystick;
class SwipeArea;
class PointerHandler;
class FocusFrame;
struct PointerEvent;
struct WidgetParts;

// One laid-out widget (valid until the hierarchy next changes; read it, do not keep it).
struct UiNode {
  RectTransform* rect = nullptr;  // null for an object without a rectangle (it uses its parent's frame)
  Graphic* graphic = nullptr;     // first graphic, when enabled
  Canvas* canvas = nullptr;       // the root canvas
  UiFrame frame;                  // own rectangle and the map to the screen (canvas units in world space)
  Rect bounds;                    // screen bounds of the rectangle
  float alpha = 1.f;              // product of the canvas group alphas above and on it
  int clip = -1;                  // index of the clip rectangle (scroll viewport) or -1
  GameObject* handler = nullptr;  // nearest object at or above with a pointer handler
  bool raycast = false;           // catches pointers here
  bool worldSpace = false;
};

class UiSystem {
 public:
  explicit UiSystem(World&) {}
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // ---- registration (canvases and recognisers do it themselves)
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  uint64_t NextEnableOrder() { return ++_enableOrder; }
  void AddGesture(PanGesture* gesture);
  void RemoveGesture(PanGesture* gesture);

  // ---- layout
  // Lays every active root canvas out and returns the nodes in draw order.
  const std::vector<UiNode>& Layout();
  // Screen rectangles that clip nodes (by UiNode::clip).
  const std::vector<Rect>& clipRects() const { return _clips; }

  // ---- hits
  // The top-most node catching the screen point, or null (lays out first).
  const UiNode* Raycast(const Vector2& screenPoint);
  bool IsPointerOverWidget(const Vector2& screenPoint) { return Raycast(screenPoint) != nullptr; }

  // ---- pointers (fed by the input module at the input phase, or directly by tests)
  void PointerDown(int id, const Vector2& position);
  void PointerMove(int id, const Vector2& position);
  void PointerUp(int id, const Vector2& position);
  // The pointer is lost (the window lost focus): release without click.
  void PointerCancel(int id);
  // The object holding a pointer, or null.
  GameObject* Captured(int id) const;
  bool IsDown(int id) const;
  // Pixels a pointer moves before a button inside a scroll view hands it to the scroll view.
  float dragThreshold = 10.f;

  // ---- controls by input action (top-most usable one, or null)
  // A control covered at its centre by a widget of another control or panel (a screen, a modal
  // panel's backdrop) is not found: its key presses nothing, as a finger could not reach it.
  Button* FindButton(std::string_view action);
  Joystick* FindJoystick(std::string_view action);
  SwipeArea* FindSwipeArea(std::string_view action);

  // ---- focus (players on keys or a pad)
  // Focusable buttons (`Button::focusable`) that are usable and not covered, in reading order: top
  // to bottom, then left to right. A screen or panel on top covers the ones below it.
  // The list is kept by the system and valid until the next call.
  const std::vector<Button*>& FocusOrder();
  // Moves the focus `step` places in that order (wrapping); with no focus shown, the first button
  // takes it. False when no button can take the focus.
  bool MoveFocus(int step);
  // The focused button; with none, the first of the order takes the focus (null when none can).
  Button* FocusOrFirst();
  Button* focus() const;
  bool focusShown() const { return _focusShown; }
  // Keeps a shown focus on a button that can take it, and the ring over it (each input phase).
  void RefreshFocus();
  // A pointer was pressed: the focus hides until the next navigation key.
  void HideFocus();
  void SetFocusFrame(FocusFrame* frame, bool on);  // the ring registers (on) and leaves

 private:
  struct Pointer {
    int id;
    Ref<GameObject> target;
    Vector2 press, last;
    bool gestures;  // feeds the recognisers
    bool scrolled;  // handed to a scroll view
  };
  struct Context;
  void Visit(Transform& t, const WidgetParts& parts, const UiFrame& frame, const Context& cx);
  Pointer* Find(int id);
  void Release(Pointer& p, const Vector2& position, bool cancelled);
  template <class F>
  void ForHandlers(GameObject* target, F&& f);
  GameObject* ScrollAbove(GameObject* from) const;
  bool Catches(const UiNode& node, const Vector2& screenPoint) const;
  bool Covered(size_t nodeIndex) const;
  template <class T>
  T* TopMost(std::string_view action, bool (*usable)(T&));

  std::vector<Ref<Canvas>> _canvases;
  std::vector<Canvas*> _roots;  // Layout's root canvases, kept to spare an allocation per call
  std::vector<Ref<PanGesture>> _gestures;
  std::vector<UiNode> _nodes;
  std::vector<Rect> _clips;
  std::vector<Pointer> _pointers;
  struct FocusEntry {
    Button* button;
    Vector2 centre;
  };
  std::vector<FocusEntry> _focusEntries;  // FocusOrder's lists, kept to spare allocations per call
  std::vector<Button*> _focusOrder;
  uint64_t _enableOrder = 0;
  Ref<Button> _focus;
  Ref<FocusFrame> _focusFrame;
  bool _focusShown = false;
  void ShowFocus(Button* button);
};

}  // namespace fs
