#pragma once
// PanGesture: a pan recogniser fed by the pointers no control took (those that hit nothing, or a
// surface that shares them, such as the swipe area). It begins once a pointer has moved the
// minimum distance from where it was pressed (at the press itself when that distance is 0), then
// reports changes while pointers move and ends when the last one is released. The focus point is
// the mean of the tracked pointers, in screen pixels.
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiTypes.h"

namespace fs {

class PanGesture : public Component {
 public:
  // ---- designer fields
  float minimumDistance = 10.f;  // pixels

  // ---- reading
  GestureState state() const { return _state; }
  const Vector2& focus() const { return _focus; }
  const Vector2& delta() const { return _delta; }  // focus movement of the last change
  int touchCount() const { return static_cast<int>(_pointers.size()); }
  Event<PanGesture&> onStateChanged;

  // ---- fed by the widget system
  void PointerDown(int id, const Vector2& position);
  void PointerMove(int id, const Vector2& position);
  void PointerUp(int id, const Vector2& position);

  // ---- life cycle
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Tracked {
    int id;
    Vector2 start, position;
  };
  void SetState(GestureState s);
  Vector2 Mean() const;

  std::vector<Tracked> _pointers;
  GestureState _state = GestureState::Possible;
  Vector2 _focus{0.f}, _delta{0.f};
};

}  // namespace fs
