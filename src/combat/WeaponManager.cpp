/*
 * Runs the player's melee weapons: which one is equipped, which combo step plays, when its hit
 * volumes are open and which effect a strike shows. ComboHandler only fires an animator trigger;
 * the animation's events then call WeaponDamage, HitFX and StopWeaponDamage. SwitchWeapon fills
 * `weaponInfo` with the catalogue's weapon, read for names and effects, and `currentWeapons` with
 * the placed instances, whose capsules do the hitting. `comboList` links the two halves, since its
 * length picks the step and decides the stun.
 */
#include "combat/WeaponManager.h"

#include <algorithm>

#include "combat/CombatSound.h"
#include "combat/Weapon.h"
#include "core/DataManager.h"
#include "core/Game.h"
#include "core/ResourcesManager.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/CharConv.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/ButtonManagerTPS.h"
#include "player/CamTPS.h"
#include "player/CharacterTPS.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"

namespace fs {

FS_COMPONENT(WeaponManager) {
  type.Base<OVBehaviour>()
      .Operation("ComboHandler", &WeaponManager::ComboHandler)
      .Operation("SetWeapon", &WeaponManager::SetWeapon)
      .Operation("SwitchWeapon", &WeaponManager::SwitchWeapon)
      .Operation("ReplacePosWeapons", &WeaponManager::ReplacePosWeapons)
      .Operation("WeaponDamage", &WeaponManager::WeaponDamage)
      .Operation("StopWeaponDamage", &WeaponManager::StopWeaponDamage)
      .Operation("HitFX", &WeaponManager::HitFX);
}

// ---- life cycle

void WeaponManager::Awake() {
  OVBehaviour::Awake();
  // These names must match the events in the attack animations, which are what opens and closes
  // the damage window.
  AnimationEvents::On(*this, "WeaponDamage", [this](const AnimationEvent&) { WeaponDamage(); });
  AnimationEvents::On(*this, "StopWeaponDamage", [this](const AnimationEvent&) { StopWeaponDamage(); });
  AnimationEvents::On(*this, "HitFX", [this](const AnimationEvent& e) { HitFX(std::string(e.argument)); });
}

void WeaponManager::Start() {
  world().GetModule<Input>().onKeyDown.AddListener(this, [this](const std::string& key) {
    Game* g = game();
    if (g && g->state() == States::Playing && (key == kNextWeaponKey || key == "n")) EquipNextWeapon();
  });
  PlayerTPS* p = gameObject().GetComponentInParent<PlayerTPS>();
  CharacterTPS* body = p ? p->gameObject().GetComponentInChildren<CharacterTPS>(true) : nullptr;
  if (!body) return;
  leftHand = body->leftHandPos;
  rightHand = body->rightHandPos;
  leftFeet = body->leftFeetPos;
  rightFeet = body->rightFeetPos;
}

void WeaponManager::Update() {
  if (!_comboLaunch) return;
  _comboEndTimer += Time::deltaTime();
  // Time since the last ComboHandler call, which resets the timer. Movement is given back here
  // too, so a strike whose closing event never came cannot hold the player in place.
  if (_comboEndTimer > kComboTimeout) {
    comboList.clear();
    _comboEndTimer = 0;
    _comboLaunch = false;
    SetCanMove(true);
  }
}

PlayerControllerTPS* WeaponManager::controller() const {
  PlayerTPS* p = gameObject().GetComponentInParent<PlayerTPS>();
  return p ? p->controller.Get() : nullptr;
}

Animator* WeaponManager::animator() const {
  PlayerTPS* p = gameObject().GetComponentInParent<PlayerTPS>();
  return p ? p->animator() : nullptr;
}

void WeaponManager::SetCanMove(bool canMove) {
  if (PlayerControllerTPS* c = controller()) c->canMove = canMove;
}

// ---- combo

void WeaponManager::ComboHandler() {
  _comboLaunch = true;
  _comboEndTimer = 0;
  _currentAnimationNbr = 0;
  int index = 0;
  // The list's length is the step. A first draw of 0 gives triggers 0, 1, 2, 3 over four presses;
  // a first draw of 1 gives 1, 0, 2, 3.
  switch (comboList.size()) {
    case 0:
      index = Random::Range(0, 2);
      comboList.push_back(index);
      break;
    case 1:
      index = comboList[0] == 1 ? 0 : 1;
      comboList.push_back(index);
      break;
    case 2:
      index = 2;
      comboList.push_back(2);
      break;
    default:
      // The finisher ends the combo before its damage window opens, so it never stuns.
      index = 3;
      comboList.clear();
      _comboLaunch = false;
      SetCanMove(true);
      break;
  }
  Weapon* info = weaponInfo.Get();
  // The combo has already advanced at this point, so a weapon with too few animation names skips
  // the trigger but not the step.
  if (!info || static_cast<size_t>(index) >= info->animationNames.size()) return;
  if (Animator* a = animator()) a->SetTrigger(info->animationNames[static_cast<size_t>(index)]);
}

// ---- equipping

void WeaponManager::SetWeapon(const std::string& weaponName) {
  // Only this path stores the choice. SwitchWeapon equips without saving, so its fallback to bare
  // hands leaves the stored name as it was.
  if (DataManager* data = dataManager()) data->SetEquipedWeapon(weaponName);
  SwitchWeapon(weaponName);
}

void WeaponManager::SwitchWeapon(const std::string& newWeapon) {
  PlayerTPS* p = gameObject().GetComponentInParent<PlayerTPS>();
  if (CharacterTPS* body = p ? p->gameObject().GetComponentInChildren<CharacterTPS>(true) : nullptr) body->ClearHands();
  currentWeapons.clear();
  ResourcesManager* resources = resourcesManager();
  std::string name = newWeapon;
  GameObject* t = resources ? resources->GetWeapon(name) : nullptr;
  if (!t && name != "Fist") {
    // A stored name the catalogue no longer has must not leave the player unarmed for ever.
    Log::Warning("WeaponManager: no weapon '" + name + "' in the catalogue; bare hands for this run");
    name = "Fist";
    t = resources ? resources->GetWeapon(name) : nullptr;
  }
  // Sent after the fallback, so the interface shows the weapon really equipped.
  if (ButtonManagerTPS* b = ButtonManagerTPS::Instance.Get()) b->WeaponUI(name);
  Weapon* info = t ? t->GetComponent<Weapon>() : nullptr;
  // A null weapon is a valid outcome: the hands stay empty and the methods that read `weaponInfo`
  // return early.
  weaponInfo = info;
  currentWeaponPos = info ? info->weaponParent : WeaponPos::none;
  if (info) HandInstantiation(name);
}

std::vector<std::string> WeaponManager::CatalogueWeapons() {
  std::vector<std::string> names;
  if (ResourcesManager* resources = resourcesManager())
    for (const WeaponGO& w : resources->weapons) names.push_back(w.name);
  return names;
}

std::string WeaponManager::RememberWeapon(const std::string& name) {
  std::vector<std::string> known = CatalogueWeapons();
  // Stores the name without equipping it. An empty result means success; otherwise the text tells
  // the user which names exist. Without a resources manager the list is empty and every name is
  // refused.
  if (std::find(known.begin(), known.end(), name) == known.end()) {
    std::string list;
    for (const std::string& k : known) list += (list.empty() ? "" : ", ") + k;
    return "the game has no weapon \"" + name + "\" (it has: " + list + ")";
  }
  if (DataManager* data = dataManager()) data->SetEquipedWeapon(name);
  return "";
}

void WeaponManager::EquipNextWeapon() {
  std::vector<std::string> names = CatalogueWeapons();
  if (names.empty()) return;
  Weapon* info = weaponInfo.Get();
  // Stays 0 when nothing is equipped or the current weapon is not listed. With three names and the
  // last one equipped, (2 + 1) % 3 wraps to 0.
  size_t next = 0;
  for (size_t i = 0; i < names.size(); ++i)
    if (info && names[i] == info->weapon) next = (i + 1) % names.size();
  Log::Info("weapon: " + names[next]);
  SetWeapon(names[next]);
}

void WeaponManager::HandInstantiation(const std::string& newWeapon) {
  if (!leftHand && !rightHand) Start();
  ResourcesManager* resources = resourcesManager();
  if (!resources) return;
  // `anchor` becomes the parent and `at` gives the spawn position. A missing one skips that
  // instance, so the other hands or feet are still armed.
  auto place = [&](Transform* anchor, Transform* at) {
    if (!anchor || !at) return;
    GameObject* g = resources->InstantiateWeapon(newWeapon, at->position(), Math::Identity(), anchor, 1.f);
    if (Weapon* w = g ? g->GetComponent<Weapon>() : nullptr) currentWeapons.emplace_back(w);
  };
  switch (currentWeaponPos) {
    case WeaponPos::none: break;
    case WeaponPos::leftHand: place(leftHand.Get(), leftHand.Get()); break;
    case WeaponPos::rightHand: place(rightHand.Get(), rightHand.Get()); break;
    case WeaponPos::dualWield:
      place(leftHand.Get(), leftHand.Get());
      place(rightHand.Get(), rightHand.Get());
      break;
    case WeaponPos::fourWield:
      place(leftHand.Get(), leftHand.Get());
      place(rightHand.Get(), rightHand.Get());
      place(leftFeet.Get(), leftFeet.Get());
      place(rightFeet.Get(), rightFeet.Get());
      break;
    // One weapon, parented to the right hand but spawned at the left. ReplacePosWeapons below then
    // sets its local position, so the authored offset on the right hand decides where it ends up.
    case WeaponPos::bothHands: place(rightHand.Get(), leftHand.Get()); break;
  }
  ReplacePosWeapons();
}

void WeaponManager::ReplacePosWeapons() {
  for (Ref<Weapon>& r : currentWeapons)
    if (Weapon* w = r.Get()) {
      w->transform().SetLocalPosition(w->offsetPos);
      w->transform().SetLocalEulerAngles(w->offsetRot);
    }
}

// ---- damage window

void WeaponManager::WeaponDamage() {
  SetCanMove(false);
  // Read when the event fires, not at the press. Lengths 1 and 2 do not stun; the third step's
  // push makes it 3, and 3 > 2 does.
  bool stun = comboList.size() > 2;  // the third strike of a combo
  for (Ref<Weapon>& r : currentWeapons)
    if (Weapon* w = r.Get()) w->SetDamageWindow(true, stun);
}

void WeaponManager::StopWeaponDamage() {
  // Undoes both halves of WeaponDamage: the movement lock and the open volumes, including the stun
  // flag's companion state.
  SetCanMove(true);
  for (Ref<Weapon>& r : currentWeapons)
    if (Weapon* w = r.Get()) w->SetDamageWindow(false, false);
}

// ---- strike effects

GameObject* WeaponManager::SpawnStrikeEffect(int index) {
  Weapon* info = weaponInfo.Get();
  PlayerTPS* p = gameObject().GetComponentInParent<PlayerTPS>();
  if (!info || !p || index < 0 || static_cast<size_t>(index) >= info->fxWeapon.size()) return nullptr;
  const GameObject* prefab = info->fxWeapon[static_cast<size_t>(index)].fxPrefab.Get();
  if (!prefab) return nullptr;
  // A child of the player, so the local offsets set by the callers are relative to where the
  // player stands and faces.
  return world().Instantiate(*prefab, &p->transform(), false);
}

void WeaponManager::HitFX(const std::string& offset) {
  Weapon* info = weaponInfo.Get();
  // An event with text takes position, rotation, scale and capsule height from it; one without
  // text uses the weapon's authored entry alone.
  if (!offset.empty()) {
    if (CamTPS* c = cam<CamTPS>()) c->CamShake(2, 2, 0.1f);
    ParametersStrike(offset);
    return;
  }
  if (info && static_cast<size_t>(_currentAnimationNbr) < info->fxWeapon.size())
    if (GameObject* fx = SpawnStrikeEffect(_currentAnimationNbr)) {
      const FXBehaviour& entry = info->fxWeapon[static_cast<size_t>(_currentAnimationNbr)];
      fx->transform().SetLocalPosition(entry.localPos);
      fx->transform().SetLocalEulerAngles(entry.localRot);
    }
  Weapon* first = currentWeapons.empty() ? nullptr : currentWeapons.front().Get();
  // Undoes a height left by an earlier strike's text. The first weapon's base height is applied to
  // all of them.
  if (first) HeightCapsule(first->baseHeightCapsule);
}

void WeaponManager::ParametersStrike(const std::string& offset) {
  std::optional<FxParameters> parsed = OffsetParseParameters(offset);
  Weapon* info = weaponInfo.Get();
  if (!parsed) {
    Log::Warning("WeaponManager: strike effect text '" + offset + "' is malformed; no effect for this strike");
    return;
  }
  // Two indices are checked because the template and the offsets may come from different entries.
  // This also guarantees `info` for the sound below.
  if (!info || parsed->fxToSpawn < 0 || static_cast<size_t>(parsed->fxToSpawn) >= info->fxWeapon.size() ||
      static_cast<size_t>(_currentAnimationNbr) >= info->fxWeapon.size()) {
    Log::Warning("WeaponManager: strike effect " + std::to_string(parsed->fxToSpawn) + " of '" + offset +
                 "' is not one of the weapon's effects; no effect for this strike");
    return;
  }
  GameObject* fx = SpawnStrikeEffect(parsed->fxToSpawn);
  // Two draws, in this order on every compiler (the order of a call's arguments is not fixed).
  float pitch = Random::Range(0.75f, 1.f);
  int variant = Random::Range(1, 5);
  // For a weapon key "Fist" and variant 3 the name is "FistWoosh3". It plays before the effect is
  // tested, so an entry without a prefab still sounds.
  PlayCombatSound("WooshSound", info->weapon + "Woosh" + std::to_string(variant), pitch);
  if (!fx) return;
  // The offsets always come from the current step's entry, whichever template was spawned.
  const FXBehaviour& entry = info->fxWeapon[static_cast<size_t>(_currentAnimationNbr)];
  Transform& t = fx->transform();
  // The text's offsets add to the authored ones: (0, 1, 0) on an entry at (0, 0.5, 1) gives (0,
  // 1.5, 1).
  t.SetLocalPosition(parsed->offsetPos + entry.localPos);
  t.SetLocalEulerAngles(parsed->offsetRot + entry.localRot);
  // An x scale of 0 keeps the template's own scale; a height of 0 likewise means the base height.
  if (parsed->scale.x != 0.f) t.SetLocalScale(parsed->scale);
  Weapon* first = currentWeapons.empty() ? nullptr : currentWeapons.front().Get();
  if (parsed->heightCollider != 0.f)
    HeightCapsule(parsed->heightCollider);
  else if (first)
    HeightCapsule(first->baseHeightCapsule);
  // It stays where the strike happened.
  if (Game* g = game())
    if (Transform* trash = g->trash.Get()) t.SetParent(trash, true);
}

namespace {

bool ParseFloat(std::string_view s, float& out) {
  if (s.empty()) return false;
  // std::from_chars accepts no leading plus, so one is removed. The end test refuses trailing text
  // such as "1.5x", and isfinite refuses "inf" and "nan".
  if (s.front() == '+') s.remove_prefix(1);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  if (s.front() == '+') s.remove_prefix(1);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The end test makes "2.5" fail instead of being read as 2.
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::optional<FxParameters> WeaponManager::OffsetParseParameters(const std::string& offsetString) {
  std::vector<std::string_view> fields;
  std::string_view rest(offsetString);
  while (true) {
    size_t comma = rest.find(',');
    // Without a comma the count is npos and substr takes the whole rest, so the last field is
    // stored before the loop ends. "1,2," gives three fields, the last one empty, which ParseFloat
    // refuses.
    fields.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  FxParameters p;
  size_t n = fields.size();
  // Too few fields is not an error: the defaults are returned, unlike the nullopt for a field that
  // does not parse.
  if (n < 3) return p;
  float v[8] = {};
  // Only complete groups count: position (3), rotation (6), uniform scale (7), height (8). With 4
  // or 5 fields the extra ones are ignored unread. "0,1,0,0,90,0,1.5" gives position (0, 1, 0),
  // rotation (0, 90, 0) and scale 1.5 on each axis.
  size_t floats = n >= 8 ? 8 : n >= 7 ? 7 : n >= 6 ? 6 : 3;
  for (size_t i = 0; i < floats; ++i)
    if (!ParseFloat(fields[i], v[i])) return std::nullopt;
  p.offsetPos = {v[0], v[1], v[2]};
  if (floats >= 6) p.offsetRot = {v[3], v[4], v[5]};
  if (floats >= 7) p.scale = {v[6], v[6], v[6]};
  if (floats >= 8) p.heightCollider = v[7];
  // The ninth field picks the effect to spawn. Its range is checked by ParametersStrike, which
  // knows the weapon.
  if (n >= 9 && !ParseInt(fields[8], p.fxToSpawn)) return std::nullopt;
  return p;
}

void WeaponManager::HeightCapsule(float height) {
  // Changes every placed weapon, so both fists of a pair reach equally far; instances already
  // destroyed are skipped through their Ref.
  for (Ref<Weapon>& r : currentWeapons)
    if (Weapon* w = r.Get())
      if (CapsuleCollider* c = w->coll.Get()) c->SetHeight(height);
}

}  // namespace fs
