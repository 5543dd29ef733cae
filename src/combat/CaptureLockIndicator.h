#pragma once
// CaptureLockIndicator: the HUD's lock sign over the locked enemy: two bracket images (child 0 left,
// child 1 right) that close in on the target while the sign shrinks from twice its size. In preview
// mode (a target being chosen by a gesture) the brackets show greyed, without the animation. Every
// frame it sits over the target's position raised by 2.5 units, as the game camera sees it.
#include "core/OVBehaviour.h"
#include "platform/math/Math.h"

namespace fs {

class RectTransform;
class Transform;

class CaptureLockIndicator : public OVBehaviour {
 public:
  // ---- state
  Ref<Transform> target;
  Ref<RectTransform> _rt, _parentRect;
  float startChildOffset = 0;  // the brackets' resting distance from the centre

  // ---- tuning
  float lockDuration = 0.2f;
  static constexpr float kHeightAboveTarget = 2.5f;

  // ---- life cycle
  void Start() override;       // rectangles, resting offset; both brackets hidden
  void LateUpdate() override;  // follows the target on screen

  // ---- indicator
  void SetTarget(Transform* newTarget, bool previewMode);
  void DisableIndicator();
  void InitAnimForChild(int childIndex);

 private:
  class Image* Bracket(int index) const;
  void Follow();
};

}  // namespace fs
