/*
 * Shows a pulsing highlight: GoToPos places the image and fades it in, the end of that fade starts
 * the endless pulse in Animate, and Clear stops the pulse and fades the image out.
 */
#include "enemies/MaskController.h"

#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/WidgetTweens.h"

namespace fs {

FS_COMPONENT(MaskController) {
  type.Base<OVBehaviour>()
      .Field("mask", &MaskController::mask)
      .Field("alphaValue", &MaskController::alphaValue)
      .Operation("Animate", &MaskController::Animate)
      .Operation("Clear", &MaskController::Clear);
}

void MaskController::GoToPos(const Vector3& position) {
  Image* m = mask.Get();
  if (!m) return;
  m->transform().SetPosition(position);
  // The fade may outlast this controller, so the callback checks a Ref.
  Ref<MaskController> self(this);
  WidgetTweens::Fade(*m, alphaValue, kFadeInSeconds).SetEase(Ease::Linear).OnComplete([self] {
    if (MaskController* c = self.Get()) c->Animate();
  });
}

void MaskController::Animate() {
  Image* m = mask.Get();
  if (!m) return;
  Transform& t = m->transform();
  // Ends an earlier pulse before the scale is reset, otherwise two loops would drive the same
  // transform.
  Tweens::Kill(&t);
  t.SetLocalScale(Vector3(1.f));
  // One leg takes 0.75 s, so growing to 1.5 and shrinking back takes 1.5 s; -1 repeats until
  // killed.
  Tweens::Scale(t, Vector3(kPulseScale), kPulseSeconds).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void MaskController::Clear() {
  Image* m = mask.Get();
  if (!m) return;
  Tweens::Kill(&m->transform());
  WidgetTweens::Fade(*m, 0.f, kFadeOutSeconds).SetEase(Ease::Linear);
}

}  // namespace fs
