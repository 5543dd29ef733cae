#pragma once
// ButtonManagerTPS: the action buttons of the in-play HUD (single instance): wires each to its
// action, switches groups on and off, and dresses attack and jump in the current element's look.
#include <string>
#include <vector>

#include "core/OVBehaviour.h"
#include "elements/ElementType.h"
#include "platform/math/Color.h"

namespace fs {

class Button;
class ButtonEventHandler;
class Image;

// One element's look of the attack and jump buttons.
struct SpritePack {
  std::string spriteButton;  // background sprite of both buttons
  std::string spriteSpell;   // icon sprite on the attack button
  std::string spriteJump;    // icon sprite on the jump button
  float sizeJump = 0;        // icon sizes; 0 keeps the icon's own size
  float sizeAttack = 0;
  ElementType type = ElementType::none;
  // Colour of both buttons' backgrounds (named sprites are drawn as panels of their image's colour).
  Color buttonColor = Color::White();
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
  // A hand sign: the button waits for the end of the sequence, the player signs (animation and
  // sound) and the sign is added. A sign the character cannot take now (a power in use) leaves
  // its button usable.
  void JutsuAction(Button* bHand, const std::string& animation, int indexJutsu);
  void AddJutsu(int index);                // to the element manager, unless a power is in use
  void JutsuEnable();                      // the three hand buttons usable again
  void InteractablesButtons(bool enable);  // usability of every button in uiButtons
  void ActivablesButtons(bool enable);     // visibility of every button in uiButtons
  void SetInterract(bool enable);          // visibility of the interact button
  void ElementToUi(ElementType element);   // pulse, element look, weapon icon when none
  void WeaponUI(const std::string& weaponName);
  void SetHubUsable(bool usable);
  void SetJumpUsable(bool usable);  // the jump button's interactable flag
  // Stops a button's attention animation: its animator off and its scale back to 1.
  static void KillButtonAnimator(Button* button);

 private:
  void WireButtons();
  void OnHub();
  Button* JumpButton() const;
  bool CurrentElementIsNone() const;
  void ShowWeaponIcon();

  Color _iconAttackColor = Color::White();  // the attack icon's own colour (the weapon image brings its own)
};

}  // namespace fs
