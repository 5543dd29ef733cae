#include "core/LabelManager.h"

#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTweens.h"

namespace fs {

FS_COMPONENT(LabelManager) {
  type.Base<OVBehaviour>()
      .Field("iLoad", &LabelManager::iLoad)
      .Field("tZone", &LabelManager::tZone)
      .Field("radialResetIn", &LabelManager::radialResetIn)
      .Field("radialResetOut", &LabelManager::radialResetOut);
}

namespace {

constexpr float kTitleFade = 3.f;
constexpr float kWipeIn = 0.25f, kWipeHold = 0.25f, kWipeOut = 0.5f;

}  // namespace

void LabelManager::Awake() {
  OVBehaviour::Awake();
  InitSingleton(Instance);
}

void LabelManager::TextZone(const std::string& text) {
  Text* title = tZone.Get();
  if (!title) return;
  title->SetText(text);
  Tweens::Kill(title);
  title->SetColor(Color::White());
  WidgetTweens::Fade(*title, 0.f, kTitleFade).SetEase(Ease::InSine);
}

void LabelManager::RadialLoad() {
  Image* in = radialResetIn.Get();
  Image* out = radialResetOut.Get();
  if (!in || !out) return;
  in->SetFillAmount(0.f);
  out->SetFillAmount(1.f);
  in->gameObject().SetActive(true);
  out->gameObject().SetActive(false);
  WidgetTweens::Fill(*in, 1.f, kWipeIn).SetEase(Ease::Linear).OnComplete([this, self = handle()] {
    if (!Object::Resolve(self)) return;  // the tween belongs to the image, which may outlive us
    InvokeCallback(kWipeHold, [this] {
      Image* i = radialResetIn.Get();
      Image* o = radialResetOut.Get();
      if (!i || !o) return;
      o->gameObject().SetActive(true);
      i->gameObject().SetActive(false);
      WidgetTweens::Fill(*o, 0.f, kWipeOut).SetEase(Ease::Linear);
    });
  });
}

}  // namespace fs
