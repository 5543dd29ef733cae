#pragma once
// SwipeArea: a (usually full-screen, transparent) surface behind the controls that turns a drag into
// camera deltas: press, drag (delta in screen pixels) and release. It follows one pointer at a time;
// more fingers on it are held but ignored. Its pointers also feed gesture recognisers unless told
// not to. A pad stick can drive it without a pointer (ExternalDrag / EndExternal).
#include <string>

#include "platform/runtime/Event.h"
#include "platform/ui/PointerHandler.h"

namespace fs {

class SwipeArea : public PointerHandler {
 public:
  static constexpr int kExternalPointer = -100;  // pointer id of stick-driven drags

  // ---- designer fields
  bool shareWithGestures = true;
  std::string action;  // input action whose stick drags it ("Look")

  // ---- events
  Event<const PointerEvent&> onPress;
  Event<const PointerEvent&> onDrag;
  Event<const PointerEvent&> onRelease;

  // ---- reading
  bool pressed() const { return _pointer != kNone; }
  // Sum of this frame's drag deltas (pixels); zero in a frame without drag.
  Vector2 frameDelta() const;
  const Vector2& lastPosition() const { return _last; }

  // ---- stick drive
  void ExternalDrag(const Vector2& deltaPixels);  // presses first when not pressed
  void EndExternal();

  // ---- life cycle and pointer
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  bool SharesWithGestures() const override { return shareWithGestures; }

 private:
  static constexpr int kNone = -1000000;
  void AddDelta(const Vector2& d);

  int _pointer = kNone;
  Vector2 _last{0.f}, _press{0.f};
  Vector2 _frameDelta{0.f};
  int64_t _deltaFrame = -1;
};

}  // namespace fs
