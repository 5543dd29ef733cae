/*
 * Keeps a two-bracket lock sign over a transform on the HUD. SetTarget chooses between hidden,
 * greyed preview and the closing animation; Follow then re-anchors the sign from LateUpdate, and
 * once at the start of the animation so that its first frame is already in place. Start has to run
 * before SetTarget: it caches the rectangle and resting offset the others use, and ends by hiding
 * both brackets.
 */
#include "combat/CaptureLockIndicator.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WidgetTweens.h"
#include "player/Cam.h"

namespace fs {

FS_COMPONENT(CaptureLockIndicator) {
  type.Base<OVBehaviour>().Field("lockDuration", &CaptureLockIndicator::lockDuration);
}

// Null for an index without a child and for a child without an Image, so callers test the result
// and skip that bracket.
Image* CaptureLockIndicator::Bracket(int index) const {
  Transform& t = transform();
  if (index < 0 || index >= t.childCount()) return nullptr;
  return t.GetChild(index)->gameObject().GetComponent<Image>();
}

void CaptureLockIndicator::Start() {
  _rt = gameObject().GetComponent<RectTransform>();
  if (Transform* parent = transform().parent()) _parentRect = parent->gameObject().GetComponent<RectTransform>();
  // Kept positive because InitAnimForChild applies the side's sign itself: a left bracket at x =
  // -40 gives 40.
  if (transform().childCount() > 0) startChildOffset = std::fabs(transform().GetChild(0)->localPosition().x);
  DisableIndicator();
}

void CaptureLockIndicator::DisableIndicator() {
  for (int i = 0; i < 2; ++i)
    if (Image* b = Bracket(i)) b->SetEnabled(false);
}

void CaptureLockIndicator::SetTarget(Transform* newTarget, bool previewMode) {
  target = newTarget ? Ref<Transform>(newTarget) : Ref<Transform>();
  Tweens::Kill(&transform());
  if (previewMode)
    for (int i = 0; i < 2; ++i)
      if (Image* b = Bracket(i)) {
        b->SetEnabled(true);
        b->SetColor(Color{0.8f, 0.8f, 0.8f, 0.4f});
      }
  // Preview has just enabled the brackets, so a null target must hide them again here, in both
  // modes.
  if (!newTarget) {
    DisableIndicator();
    return;
  }
  if (previewMode) return;
  InitAnimForChild(0);
  InitAnimForChild(1);
  // The sign's scale and the brackets' offsets shrink together: with a resting offset of 40, a
  // bracket starts at local 80 under scale 2, 160 out, and ends at 40.
  transform().SetLocalScale(Vector3(2.f));
  Tweens::Scale(transform(), 1.f, lockDuration).SetEase(Ease::InCubic);
  Follow();
}

void CaptureLockIndicator::InitAnimForChild(int childIndex) {
  Image* b = Bracket(childIndex);
  if (!b) return;
  b->SetEnabled(true);
  Transform& t = b->transform();
  Tweens::Kill(&t);
  Tweens::Kill(b);
  float side = childIndex == 0 ? -1.f : 1.f;
  Vector3 p = t.localPosition();
  t.SetLocalPosition({side * startChildOffset * 2.f, p.y, p.z});
  Tweens::LocalMoveX(t, side * startChildOffset, lockDuration).SetEase(Ease::InCubic);
  WidgetTweens::Color(*b, Color{1.f, 1.f, 1.f, 1.f}, lockDuration).SetEase(Ease::OutCubic);
}

void CaptureLockIndicator::LateUpdate() { Follow(); }

void CaptureLockIndicator::Follow() {
  Transform* t = target.Get();
  RectTransform* rt = _rt.Get();
  Cam* c = cam<Cam>();
  Camera* camera = c ? c->ovCamera.Get() : nullptr;
  if (!t || !rt || !camera) return;
  // Anchored at the target's viewport point of the HUD panel (which covers the view), not placed in
  // pixels: it lands on the same spot at any window size, exactly as in a headless run.
  Vector3 vp = camera->WorldToViewportPoint(t->position() + Vec3::up * kHeightAboveTarget);
  rt->SetAnchors({vp.x, vp.y}, {vp.x, vp.y});
  rt->SetAnchoredPosition({0.f, 0.f});
}

}  // namespace fs
