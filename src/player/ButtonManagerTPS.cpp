#include "player/ButtonManagerTPS.h"

#include "platform/resources/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Button.h"
#include "player/ButtonEventHandler.h"

namespace fs {

FS_RECORD(SpritePack) {
  type.Field("spriteButton", &SpritePack::spriteButton)
      .Field("spriteSpell", &SpritePack::spriteSpell)
      .Field("spriteJump", &SpritePack::spriteJump)
      .Field("sizeJump", &SpritePack::sizeJump)
      .Field("sizeAttack", &SpritePack::sizeAttack)
      .Field("type", &SpritePack::type);
}

FS_COMPONENT(ButtonManagerTPS) {
  type.Base<OVBehaviour>()
      .Field("bThrow", &ButtonManagerTPS::bThrow)
      .Field("bJump", &ButtonManagerTPS::bJump)
      .Field("bSwitch", &ButtonManagerTPS::bSwitch)
      .Field("bAttack", &ButtonManagerTPS::bAttack)
      .Field("bInterract", &ButtonManagerTPS::bInterract)
      .Field("bLock", &ButtonManagerTPS::bLock)
      .Field("bHub", &ButtonManagerTPS::bHub)
      .Field("iconAttack", &ButtonManagerTPS::iconAttack)
      .Field("iconJump", &ButtonManagerTPS::iconJump)
      .Field("bHand1", &ButtonManagerTPS::bHand1)
      .Field("bHand2", &ButtonManagerTPS::bHand2)
      .Field("bHand3", &ButtonManagerTPS::bHand3)
      .Field("uiButtons", &ButtonManagerTPS::uiButtons)
      .Field("spriteWeapons", &ButtonManagerTPS::spriteWeapons)
      .Field("spritePacks", &ButtonManagerTPS::spritePacks)
      .Field("currentSpriteWeapon", &ButtonManagerTPS::currentSpriteWeapon);
}

void ButtonManagerTPS::Awake() {
  OVBehaviour::Awake();
  InitSingleton(Instance);
}

void ButtonManagerTPS::JutsuAction(Button*, const std::string&, int) {}
void ButtonManagerTPS::AddJutsu(int) {}
void ButtonManagerTPS::JutsuEnable() {}
void ButtonManagerTPS::InteractablesButtons(bool) {}
void ButtonManagerTPS::ActivablesButtons(bool) {}
void ButtonManagerTPS::SetInterract(bool) {}
void ButtonManagerTPS::ElementToUi(ElementType) {}
void ButtonManagerTPS::WeaponUI(const std::string&) {}

void ButtonManagerTPS::SetHubUsable(bool usable) {
  if (Button* b = bHub.Get()) b->SetInteractable(usable);
}

void ButtonManagerTPS::SetJumpUsable(bool usable) {
  if (ButtonEventHandler* h = bJump.Get())
    if (Button* b = h->btn.Get()) b->SetInteractable(usable);
}

void ButtonManagerTPS::KillButtonAnimator(Button*) {}

}  // namespace fs
