/*
 * Reveals a reward line as a chain in which each step starts the next: delay, sound, fade, count,
 * punch. SetUp supplies the target in value, the count tween writes _toDisplay, and Update copies
 * that to the text every frame. The amount SetUp writes is therefore soon replaced by the running
 * count.
 */
#include "progression/ChestRewardSlot.h"

#include <cmath>
#include <string>

#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTweens.h"
#include "presentation/SoundManager.h"

namespace fs {

FS_COMPONENT(ChestRewardSlot) {
  type.Base<OVBehaviour>()
      .Field("icon", &ChestRewardSlot::icon)
      .Field("tAmount", &ChestRewardSlot::tAmount)
      .Field("startAnimationAfter", &ChestRewardSlot::startAnimationAfter)
      .Field("animationDuration", &ChestRewardSlot::animationDuration)
      .Field("canvasGroup", &ChestRewardSlot::canvasGroup);
}

void ChestRewardSlot::Awake() {
  OVBehaviour::Awake();
  if (Image* i = icon.Get()) _initScaleIcon = i->transform().localScale();
}

void ChestRewardSlot::SetUp(int amount, const std::string& sprite) {
  value = amount;
  // An empty sprite name keeps the icon the template already has.
  if (Image* i = icon.Get(); i && !sprite.empty()) i->sprite = sprite;
  if (Text* t = tAmount.Get()) t->SetText(std::to_string(amount));
}

void ChestRewardSlot::Tint(const Color& color) {
  if (Image* i = icon.Get()) i->SetColor(color);
}

void ChestRewardSlot::OnEnable() {
  // Overwrites the designer's value: the first sibling waits 0.3 s and the third 0.9 s, so the
  // lines appear one after another.
  startAnimationAfter = static_cast<float>(transform().GetSiblingIndex() + 1) * kStep;
  _toDisplay = 0;
  if (CanvasGroup* g = canvasGroup.Get()) g->alpha = 0.f;
  InvokeCallback(startAnimationAfter, [this] {
    OVManager* ov = ovManager();
    if (SoundManager* s = ov ? ov->soundManager.Get() : nullptr) s->PlayOneAudioSource("UI", "Popup3", 1.f, 1.f);
    // value is read when counting starts, not on enable. ChestRewards relies on this: it
    // instantiates a line first and calls SetUp on it afterwards.
    auto count = [this] {
      Tweens::Value(
          0.f, static_cast<float>(value), kCountSeconds,
          [this](float v) { _toDisplay = static_cast<int>(std::lround(v)); }, this)
          .SetEase(Ease::Linear)
          .OnComplete([this, self = handle()] {
            // The tween can outlive the slot, so the handle is checked before any member is
            // touched.
            if (!Object::Resolve(self)) return;
            if (Image* i = icon.Get()) {
              // Back to the scale saved in Awake, so a punch cut short earlier cannot leave the
              // icon permanently resized.
              i->transform().SetLocalScale(_initScaleIcon);
              Tweens::PunchScale(i->transform(), Vector3{1.25f}, kPunchSeconds, 10, 1.f).SetEase(Ease::Linear);
            }
          });
    };
    if (CanvasGroup* g = canvasGroup.Get())
      WidgetTweens::Fade(*g, 1.f, animationDuration).OnComplete([count, self = handle()] {
        if (Object::Resolve(self)) count();
      });
    else
      count();
  });
}

void ChestRewardSlot::Update() {
  if (Text* t = tAmount.Get()) t->SetText(std::to_string(_toDisplay));
}

}  // namespace fs
