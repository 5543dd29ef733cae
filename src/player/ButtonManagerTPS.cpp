/*
 * Connects the on-screen action buttons to the player, the battle and element managers and the
 * rewarded video, and restyles the attack and jump buttons. Awake attaches the listeners; each
 * press then looks up the player and managers afresh, so a missing one just skips its step. A hand
 * sign that is taken disables its button until JutsuEnable turns all three back on. The attack
 * icon has two sources, the sprite pack of an element and the current weapon, and the weapon wins
 * while the player's element is none.
 */
#include "player/ButtonManagerTPS.h"

#include "combat/BattleManager.h"
#include "core/Game.h"
#include "elements/ElementManager.h"
#include "platform/animation/Animator.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/ButtonEventHandler.h"
#include "player/CharacterTPS.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "presentation/SoundManager.h"

namespace fs {

FS_RECORD(SpritePack) {
  type.Field("spriteButton", &SpritePack::spriteButton)
      .Field("spriteSpell", &SpritePack::spriteSpell)
      .Field("spriteJump", &SpritePack::spriteJump)
      .Field("sizeJump", &SpritePack::sizeJump)
      .Field("sizeAttack", &SpritePack::sizeAttack)
      .Field("type", &SpritePack::type)
      .Field("buttonColor", &SpritePack::buttonColor);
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
      .Field("currentSpriteWeapon", &ButtonManagerTPS::currentSpriteWeapon)
      .Operation("InteractablesButtons", &ButtonManagerTPS::InteractablesButtons)
      .Operation("ActivablesButtons", &ButtonManagerTPS::ActivablesButtons)
      .Operation("SetInterract", &ButtonManagerTPS::SetInterract)
      .Operation("JutsuEnable", &ButtonManagerTPS::JutsuEnable)
      .Operation("WeaponUI", &ButtonManagerTPS::WeaponUI);
}

namespace {

PlayerTPS* ThePlayer() { return OVBehaviour::player<PlayerTPS>(); }

BattleManager* TheBattleManager() {
  PlayerTPS* p = ThePlayer();
  return p ? p->battleManager.Get() : nullptr;
}

SoundManager* Sound() {
  OVManager* ov = OVBehaviour::ovManager();
  return ov ? ov->soundManager.Get() : nullptr;
}

void SetVisible(Button* b, bool visible) {
  if (b) b->gameObject().SetActive(visible);
}

void SetUsable(Button* b, bool usable) {
  if (b) b->SetInteractable(usable);
}

void SetIconSize(Image* icon, float size) {
  // The negated test also rejects NaN, which `size <= 0` would let through. A size of zero or less
  // keeps the icon as it is.
  if (!icon || !(size > 0.f)) return;
  if (RectTransform* r = icon->gameObject().GetComponent<RectTransform>()) r->SetSizeWithCurrentAnchors({size, size});
}

// The attention pulse of the attack and jump buttons while an element is charged.
void Pulse(Button* b, bool on) {
  if (!b) return;
  Transform& t = b->transform();
  if (on) {
    // A new element replaces the running pulse rather than stacking a second endless one.
    Tweens::Kill(&t, TweenKind::Scale);
    // One second up to 1.25 and one second back, so a full beat lasts two seconds and repeats
    // until the pulse is switched off.
    Tweens::Scale(t, 1.25f, 1.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  } else {
    // No kind is given, so all tweens on this transform stop. An endless pulse left running would
    // keep writing the scale against the quarter-second return to 1.
    Tweens::Kill(&t);
    Tweens::Scale(t, 1.f, 0.25f);
  }
}

}  // namespace

// ---- life cycle

void ButtonManagerTPS::Awake() {
  OVBehaviour::Awake();
  // Only an instance for which InitSingleton returns true follows the hub state; the button wiring
  // below happens either way.
  if (InitSingleton(Instance)) Game::onHubUsable.AddListener(this, [this](bool usable) { SetHubUsable(usable); });
  // Read before ShowWeaponIcon can put a weapon's colour on the icon, because ElementToUi later
  // restores this one for spell sprites.
  if (Image* icon = iconAttack.Get()) _iconAttackColor = icon->color;
  SetVisible(bInterract.Get(), false);
  WireButtons();
}

// Buttons must be assigned before Awake runs this: an empty reference is skipped, and one filled
// in later gets no listener.
void ButtonManagerTPS::WireButtons() {
  if (Button* b = bAttack.Get())
    b->onClick.AddListener(this, [this] {
      if (BattleManager* battle = TheBattleManager()) battle->Attack();
      KillButtonAnimator(bAttack.Get());
    });
  // The jump acts on the press, not on the click: a tap should leave the ground at once.
  if (ButtonEventHandler* h = bJump.Get())
    h->onPointerDown.AddListener(this, [this] {
      // Only the animator is stopped here. Unlike KillButtonAnimator, this leaves the scale alone,
      // so a running pulse is not knocked back to 1.
      if (ButtonEventHandler* handler = bJump.Get())
        if (Animator* a = handler->gameObject().GetComponent<Animator>()) a->SetEnabled(false);
      if (PlayerTPS* p = ThePlayer())
        if (PlayerControllerTPS* c = p->controller.Get()) c->OnJumpInput();
    });
  if (Button* b = bLock.Get())
    b->onClick.AddListener(this, [this] {
      if (BattleManager* battle = TheBattleManager()) battle->OnLockButtonPressed();
      if (SoundManager* s = Sound()) s->PlayOneAudioSource("UI", "FistWoosh4", 1.f, 1.f);
      KillButtonAnimator(bLock.Get());
    });
  if (Button* b = bInterract.Get())
    b->onClick.AddListener(this, [] {
      if (PlayerTPS* p = ThePlayer()) p->Interract();
    });
  if (Button* b = bHub.Get()) b->onClick.AddListener(this, [this] { OnHub(); });
  // bSwitch and bThrow have no action of their own.
  if (Button* b = bHand1.Get()) b->onClick.AddListener(this, [this] { JutsuAction(bHand1.Get(), "Jutsu0", 1); });
  if (Button* b = bHand2.Get()) b->onClick.AddListener(this, [this] { JutsuAction(bHand2.Get(), "Jutsu1", 2); });
  if (Button* b = bHand3.Get()) b->onClick.AddListener(this, [this] { JutsuAction(bHand3.Get(), "Jutsu2", 3); });
}

void ButtonManagerTPS::OnHub() {
  OVManager* ov = ovManager();
  if (!ov) {
    Log::Warning("ButtonManagerTPS: no publisher root; the hub button does nothing");
    return;
  }
  // Only a watched video takes the player home; a refused or failed one leaves everything as it was.
  ov->RequestRewardedVideo([](bool success) {
    // The callback captures nothing and looks the game up when it runs, so it does not depend on
    // this component still existing when the video ends.
    if (!success) return;
    if (Game* g = game()) g->LoadMap("Hub", 0, 0);
  });
}

// ---- hand signs

void ButtonManagerTPS::JutsuAction(Button* bHand, const std::string& animation, int indexJutsu) {
  PlayerTPS* p = ThePlayer();
  CharacterTPS* character = p ? p->character.Get() : nullptr;
  // A sign given while a power is in use is not taken: its button must stay usable, or the three
  // signs would wait for a sequence that never completes.
  bool taken = !(character && character->usingPower);
  if (taken) SetUsable(bHand, false);
  if (p)
    if (Animator* a = p->animator()) a->SetTrigger(animation);
  if (SoundManager* s = Sound()) s->MultiSourceManager("Spell", "SignHand", 1.f, Random::Range(0.8f, 1.2f));
  // AddJutsu tests usingPower again for itself, so a sign refused above still plays its animation
  // and sound but never reaches the element manager.
  AddJutsu(indexJutsu);
  KillButtonAnimator(bHand);
}

void ButtonManagerTPS::AddJutsu(int index) {
  PlayerTPS* p = ThePlayer();
  if (!p) return;
  if (CharacterTPS* c = p->character.Get(); c && c->usingPower) return;
  // Signs are passed as text: index 2 arrives as "2".
  if (ElementManager* e = p->elementManager.Get()) e->AddJutsu(std::to_string(index));
}

void ButtonManagerTPS::JutsuEnable() {
  SetUsable(bHand1.Get(), true);
  SetUsable(bHand2.Get(), true);
  SetUsable(bHand3.Get(), true);
}

// ---- groups

void ButtonManagerTPS::InteractablesButtons(bool enable) {
  // The buttons stay visible and only their usability changes. Earlier states are not remembered,
  // so enabling also frees a listed button that something else had disabled.
  for (auto& r : uiButtons) SetUsable(r.Get(), enable);
}

// Switches the whole objects on or off, so the buttons disappear instead of merely refusing
// presses.
void ButtonManagerTPS::ActivablesButtons(bool enable) {
  for (auto& r : uiButtons) SetVisible(r.Get(), enable);
}

void ButtonManagerTPS::SetInterract(bool enable) { SetVisible(bInterract.Get(), enable); }

void ButtonManagerTPS::SetHubUsable(bool usable) { SetUsable(bHub.Get(), usable); }

Button* ButtonManagerTPS::JumpButton() const {
  // The handler fills `btn` in its own Awake, so this is null before that, or when the handler's
  // object has no Button. Callers must accept null.
  ButtonEventHandler* h = bJump.Get();
  return h ? h->btn.Get() : nullptr;
}

void ButtonManagerTPS::SetJumpUsable(bool usable) { SetUsable(JumpButton(), usable); }

void ButtonManagerTPS::KillButtonAnimator(Button* button) {
  if (!button) return;
  if (Animator* a = button->gameObject().GetComponent<Animator>()) {
    // The animator stops before the scale is reset, since a running one could write the scale
    // again. A button without an animator keeps its current scale.
    a->SetEnabled(false);
    button->transform().SetLocalScale(Vector3(1.f));
  }
}

// ---- element and weapon look

bool ButtonManagerTPS::CurrentElementIsNone() const {
  PlayerTPS* p = ThePlayer();
  ElementManager* e = p ? p->elementManager.Get() : nullptr;
  // With no player or no element manager the answer is also true, so the weapon icon is shown by
  // default.
  return !e || e->currentElementType == ElementType::none;
}

void ButtonManagerTPS::ShowWeaponIcon() {
  Image* icon = iconAttack.Get();
  if (!icon) return;
  // Without a weapon image the icon shows nothing rather than a blank panel.
  if (Image* weapon = currentSpriteWeapon.Get()) {
    icon->SetSprite(weapon->sprite);
    icon->SetColor(weapon->color);
    // Needed because an earlier call without a weapon may have disabled the image.
    icon->SetEnabled(true);
  } else {
    icon->SetSprite("");
    icon->SetEnabled(false);
  }
}

void ButtonManagerTPS::ElementToUi(ElementType element) {
  Button* attack = bAttack.Get();
  Button* jump = JumpButton();
  // The pulse depends on the argument alone, so it starts or stops even when no sprite pack
  // matches below.
  Pulse(attack, element != ElementType::none);
  Pulse(jump, element != ElementType::none);

  const SpritePack* pack = nullptr;
  for (const SpritePack& p : spritePacks)
    if (p.type == element) {
      // The first pack of the element wins; later duplicates are ignored.
      pack = &p;
      break;
    }
  if (pack) {
    for (Button* b : {attack, jump})
      if (b)
        if (Image* background = dynamic_cast<Image*>(b->graphic())) {
          background->SetSprite(pack->spriteButton);
          background->SetColor(pack->buttonColor);
        }
    if (Image* icon = iconAttack.Get()) {
      icon->SetSprite(pack->spriteSpell);
      // ShowWeaponIcon may have left a weapon's colour on the icon or disabled it, so both are put
      // right before the spell sprite shows.
      icon->SetColor(_iconAttackColor);
      icon->SetEnabled(true);
      SetIconSize(icon, pack->sizeAttack);
    }
    if (Image* icon = iconJump.Get()) {
      icon->SetSprite(pack->spriteJump);
      SetIconSize(icon, pack->sizeJump);
    }
  } else {
    Log::Warning("ButtonManagerTPS on '" + gameObject().name() + "': no sprite pack for element " +
                 std::to_string(static_cast<int>(element)));
  }
  // This runs last so that the weapon replaces the spell sprite just set; the size from the pack
  // stays. It reads the element manager's current element, not the argument, so that must be up to
  // date before this method is called.
  if (CurrentElementIsNone()) ShowWeaponIcon();
}

void ButtonManagerTPS::WeaponUI(const std::string& weaponName) {
  Image* found = nullptr;
  for (auto& r : spriteWeapons)
    if (Image* i = r.Get(); i && i->gameObject().name() == weaponName) found = i;  // the last one wins
  // An unknown name stores null, which makes ShowWeaponIcon clear and disable the icon.
  currentSpriteWeapon = found;
  // While an element is charged only the choice is stored; the icon changes when ElementToUi next
  // runs with the current element back at none.
  if (CurrentElementIsNone()) ShowWeaponIcon();
}

}  // namespace fs
