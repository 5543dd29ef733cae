/*
 * Gives the menus shared helpers for highlights, sounds, sprites, item colours and widget changes.
 * They keep no state and accept null widgets, so a menu can pass on a designer field that was left
 * unset.
 */
#include "progression/ScreenKit.h"

#include "core/Game.h"
#include "core/GameSound.h"
#include "platform/publisher/OVManager.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTweens.h"
#include "presentation/VfxManager.h"

namespace fs {

// Stopping first resets the alpha to 0, so the endless fade swings between 0 and 1; restarted at
// 0.6, it would swing between 0.6 and 1. Unscaled time keeps it moving while a menu holds the time
// scale at 0.
void ScreenKit::HighLight(Image* highlight, bool unscaled) {
  if (!highlight) return;
  StopHighlight(highlight);
  WidgetTweens::Fade(*highlight, 1.f, kHighlightSeconds)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Yoyo)
      .SetUnscaled(unscaled);
}

void ScreenKit::StopHighlight(Image* highlight) {
  if (!highlight) return;
  // The tween must end before the alpha is set, or its next step would overwrite the 0.
  Tweens::Kill(highlight, TweenKind::Fade);
  highlight->SetAlpha(0.f);
}

void ScreenKit::Sound(const std::string& category, const std::string& name) {
  if (GameSound* s = GameSound::Of(OVBehaviour::ovManager())) s->PlayOneAudioSource(category, name, 1.f, 1.f, false);
}

// Returns an empty string when there is no effects manager, so callers test for that before using
// it.
std::string ScreenKit::Sprite(const std::string& name) {
  Game* g = OVBehaviour::game();
  VfxManager* vfx = g ? g->vfxManager.Get() : nullptr;
  return vfx ? vfx->GetSprite(name) : std::string();
}

Color ScreenKit::ItemColor(CollectableItems item) {
  // Splits 0xRRGGBB into channels from 0 to 1: 0xd9824a gives 217, 130 and 74, or about 0.85, 0.51
  // and 0.29, with full alpha.
  auto hex = [](uint32_t rgb) {
    return Color{float((rgb >> 16) & 0xff) / 255.f, float((rgb >> 8) & 0xff) / 255.f, float(rgb & 0xff) / 255.f, 1.f};
  };
  switch (item) {
    case CollectableItems::Copper: return hex(0xd9824a);
    case CollectableItems::Iron: return hex(0xaab4c0);
    case CollectableItems::Gold: return hex(0xf2c230);
    case CollectableItems::Gear: return hex(0x8c9aa8);
    case CollectableItems::Wire: return hex(0xe8b05a);
    case CollectableItems::Mushroom: return hex(0xd05050);
    case CollectableItems::Meat: return hex(0xc86a5a);
    case CollectableItems::Herb: return hex(0x6fd08a);
    case CollectableItems::Special: return hex(0xb07cff);
    case CollectableItems::Coin: return hex(0xf2c230);
    case CollectableItems::Gem: return hex(0xc04ce0);
    // Values without a colour of their own, None among them, come out white.
    default: return Color::White();
  }
}

void ScreenKit::Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

// Switches the component's whole object, and with it the children, not just the component.
void ScreenKit::Show(Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

void ScreenKit::SetText(Text* t, const std::string& text) {
  if (t) t->SetText(text);
}

void ScreenKit::SetInteractable(Button* b, bool on) {
  if (b) b->SetInteractable(on);
}

}  // namespace fs
