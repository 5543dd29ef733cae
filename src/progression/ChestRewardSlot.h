#pragma once
// ChestRewardSlot: one line of a reward panel (coins, gems or one material). Each time it is enabled
// it waits (its index among its siblings + 1) x 0.3 s, plays "Popup3", fades in, counts its number up
// from 0 to `value` over 0.75 s and punches its icon.
#include "core/OVBehaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace fs {

class CanvasGroup;
class Image;
class Text;

class ChestRewardSlot : public OVBehaviour {
 public:
  static constexpr float kStep = 0.3f, kCountSeconds = 0.75f, kPunchSeconds = 0.25f;

  // ---- designer fields
  Ref<Image> icon;
  Ref<Text> tAmount;
  float startAnimationAfter = 0.3f;
  float animationDuration = 0.3f;
  Ref<CanvasGroup> canvasGroup;

  // ---- state
  int value = 0;
  int _toDisplay = 0;
  Vector3 _initScaleIcon{1.f};

  // ---- life cycle
  void Awake() override;     // remembers the icon's scale
  void OnEnable() override;  // the reveal
  void Update() override;    // the amount text shows the counted number

  void SetUp(int amount, const std::string& sprite);  // holds and shows `amount`, with the icon's sprite
  void Tint(const Color& color);                      // the icon's colour (a material's own)
};

}  // namespace fs
