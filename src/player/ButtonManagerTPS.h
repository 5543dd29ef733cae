#pragma once
// ButtonManagerTPS: the action buttons of the in-play HUD (single instance): wires each to its
// action, switches groups on and off, and dresses attack and jump in the current element's look.
#include <string>
#include <vector>

#include "core/OVBehaviour.h"
#include "elements/ElementType.h"

namespace fs {

class Button;
class ButtonEventHandler;
class Image;

// One element's look of the attack and jump buttons.
struct SpritePack {
  std::string spriteButton;  // background sprite of both buttons
  std::string spriteSpell;   // icon sprite on the attack button
  std::string spriteJump;    // icon sprite on the jump button
  float sizeJump = 0;
  float sizeAttack = 0;
  ElementType type = ElementType::none;
};

class ButtonManagerTPS : public OVBehaviour {
 public:
  static inline Ref<ButtonManagerTPS> Instance;

  // ---- designer fields
  Ref<ButtonEventHandler> bThrow, bJump;
  Ref<Button> bSwitch, bAttack, bInterract, bLock, bHub;
  Ref<Image> iconAttack, iconJump;
  Ref<Button> bHand1, bHand2, bHand3;
  std::vector<Ref<Button>> uiButtons;
  std::vector<Ref<Image>> spriteWeapons;  // one per weapon, object named like the weapon
  std::vector<SpritePack> spritePacks;
  Ref<Image> currentSpriteWeapon;

  // ---- life cycle
  void Awake() override;  // single instance, interact hidden, buttons wired

  // ---- buttons
  void JutsuAction(Button* bHand, const std::string& animation, int indexJutsu);
  void AddJutsu(int index);
  void JutsuEnable();
  void InteractablesButtons(bool enable);
  void ActivablesButtons(bool enable);
  void SetInterract(bool enable);
  void ElementToUi(ElementType element);
  void WeaponUI(const std::string& weaponName);
  void SetHubUsable(bool usable);
  void SetJumpUsable(bool usable);  // the jump button's interactable flag
  static void KillButtonAnimator(Button* button);
};

}  // namespace fs
