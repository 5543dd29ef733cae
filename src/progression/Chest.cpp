/*
 * Runs a chest from the player's approach to the ring of loot. The trigger methods attach
 * Interract to the player's event, and Interract reaches Open either directly or through a
 * successful video. Open then works by timers: the flag at 1.5 s, Loot at 2 s, and Spread 0.1 s
 * after Loot. isInteractable guards each way into Open, and _collectList carries the pickups from
 * Loot to Spread.
 */
#include "progression/Chest.h"

#include <cmath>
#include <numbers>

#include "core/DataManager.h"
#include "core/Game.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/publisher/OVManager.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/ButtonManagerTPS.h"
#include "player/CamTPS.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"
#include "progression/Collectable.h"
#include "progression/HealingOrb.h"

namespace fs {

// Registers the designer fields only; chestID, isInteractable and the pickup list are run-time
// state and stay out.
FS_COMPONENT(Chest) {
  type.Base<OVBehaviour>()
      .Field("adType", &Chest::adType)
      .Field("distanceFromChest", &Chest::distanceFromChest)
      .Field("chestType", &Chest::chestType)
      .Field("collectableType", &Chest::collectableType)
      .Field("coinType", &Chest::coinType)
      .Field("minRandom", &Chest::minRandom)
      .Field("maxRandom", &Chest::maxRandom);
}

namespace {

constexpr float kLidDegrees = -110.f, kLidSeconds = 0.5f;

// Looked up afresh at each use, since the timed callbacks run long after Open has returned; null
// without an OVManager.
SoundManager* Sounds() {
  OVManager* ov = OVBehaviour::ovManager();
  return ov ? ov->soundManager.Get() : nullptr;
}

}  // namespace

void Chest::Start() {
  // The id is a position, so reordering or inserting siblings under the same parent makes stored
  // flags apply to different chests.
  chestID = std::to_string(transform().GetSiblingIndex());
  _animator = Ref<Animator>(gameObject().GetComponentInChildren<Animator>(true));
  if (CheckChestUnlock(chestID)) {
    ShowOpen();
    isInteractable = false;
  }
}

// Reading and writing both build the key here, so they cannot drift apart. Zone "A", map "1" and
// id "3" give "ChestA13"; without a Game the key is just "Chest" + id. Changing the format orphans
// the flags already stored.
std::string Chest::FlagKey(const std::string& id) const {
  Game* g = game();
  return "Chest" + (g ? g->currentZone + g->currentMap : std::string()) + id;
}

bool Chest::CheckChestUnlock(const std::string& id) const {
  DataManager* data = dataManager();
  return data && data->GetBool(FlagKey(id), false);
}

void Chest::UnlockChest(const std::string& id) {
  if (DataManager* data = dataManager()) data->SetBool(FlagKey(id), true);
}

// The player and the button manager are looked up separately, so either one may be absent without
// stopping the other's step.
void Chest::Listen(bool on) {
  PlayerTPS* p = player<PlayerTPS>();
  ButtonManagerTPS* buttons = ButtonManagerTPS::Instance.Get();
  if (on) {
    if (p) p->OnInterract.AddListener(this, [this] { Interract(); });
  } else if (p) {
    p->OnInterract.RemoveAllListeners();
  }
  if (buttons) buttons->SetInterract(on);
}

void Chest::OnTriggerEnter(Collider& other) {
  if (isInteractable && other.CompareTag("Player")) Listen(true);
}

void Chest::OnTriggerExit(Collider& other) {
  // Once opening has begun this does nothing, because Open has already called Listen(false).
  if (isInteractable && other.CompareTag("Player")) Listen(false);
}

void Chest::Interract() {
  if (!isInteractable) return;
  if (adType == AdType::rewardAd) {
    OVManager* ov = ovManager();
    if (!ov) return;
    ov->RequestRewardedVideo([this, self = handle()](bool success) {
      // The answer may arrive after the chest is gone, so the handle is resolved before
      // isInteractable, a member, is read. That last test also stops a second successful answer
      // from opening the chest twice.
      if (success && Object::Resolve(self) && isInteractable) Open();
    });
    return;
  }
  Open();
}

// Shared by Open and by Start for a chest opened earlier, so it must stay free of sound, loot and
// flag changes. The animator wins over the "Lid" child when both exist.
void Chest::ShowOpen() {
  if (Animator* a = _animator.Get()) {
    a->SetTrigger("Open");
    return;
  }
  if (Transform* lid = transform().Find("Lid")) Tweens::LocalRotate(*lid, Vector3{kLidDegrees, 0.f, 0.f}, kLidSeconds);
}

void Chest::Open() {
  // Cleared before anything else, so another press during the delays below cannot start a second
  // opening.
  isInteractable = false;
  Listen(false);
  if (PlayerTPS* p = player<PlayerTPS>())
    if (PlayerControllerTPS* c = p->controller.Get()) c->LookAt(transform().position(), 0.f);
  ShowOpen();
  if (SoundManager* s = Sounds()) s->PlayOneAudioSource("Environment", "OpenChest", 1.f, 1.f);
  // Both timers start now, so the flag is set half a second before the loot appears.
  InvokeCallback(kFlagAfter, [this] {
    if (SoundManager* s = Sounds()) s->PlayEffect("LootBox", 1.f, "", 0.03f);
    UnlockChest(chestID);
  });
  InvokeCallback(kLootAfter, [this] { Loot(); });
}

std::string Chest::LootName() const {
  switch (chestType) {
    case ChestType::money: return CoinTypeName(coinType);
    case ChestType::gems: return "Diamond";
    case ChestType::heal: return "OrbHeal";
    case ChestType::material: return ItemName(collectableType);
  }
  return "";
}

// With 3 and 6 the draw is 3, 4 or 5; with 4 and 4 it is 4. Negative designer values are raised to
// 0, which gives no pickups.
int Chest::DrawCount() const {
  if (maxRandom <= minRandom) return std::max(0, minRandom);
  return std::max(0, Random::Range(minRandom, maxRandom));
}

void Chest::Loot() {
  if (SoundManager* s = Sounds()) s->PlayOneAudioSource("Environment", "LevelUp", 1.f, 1.f);
  Game* g = game();
  // vfx is taken from g, so wherever vfx is not null below, g can be dereferenced too.
  VfxManager* vfx = g ? g->vfxManager.Get() : nullptr;
  const Vector3 at = transform().position();
  if (vfx && chestType == ChestType::money)
    vfx->GetNPlayVfxCustomParent("CoinBlast", at + Vector3{2.f, 2.f, 2.f}, Math::Identity(), g->trash.Get(), 15.f);
  const int n = DrawCount();
  const Vector3 top = at + Vector3{0.f, kSpawnHeight, 0.f};
  GameObject* holder = world().CreateObject("LootParent", g ? g->trash.Get() : nullptr);
  holder->transform().SetPosition(top);
  const std::string loot = LootName();
  // Pickups keep their template's own size (the orbs are authored at 5), as crates do with their loot.
  const GameObject* prefab = vfx ? vfx->GetPrefab(loot) : nullptr;
  const float size = prefab ? prefab->transform().localScale().x : 1.f;
  for (int i = 0; i < n && vfx; ++i) {
    GameObject* piece = vfx->GetNPlayVfxCustomParent(loot, top, Math::Identity(), g->trash.Get(), size);
    if (!piece) break;  // the service logged the missing template
    piece->transform().SetParent(&holder->transform(), true);
    // A kinematic body ignores gravity, so the pieces hang at the spawn height until Spread moves
    // them.
    if (Rigidbody* body = piece->GetComponent<Rigidbody>()) body->SetKinematic(true);
    if (HealingOrb* orb = piece->GetComponent<HealingOrb>()) orb->hpHeal = static_cast<float>(Random::Range(1, 6));
    if (Collectable* c = piece->GetComponent<Collectable>()) _collectList.emplace_back(c);
  }
  InvokeCallback(kSpreadAfter, [this] {
    Spread();
    if (CamTPS* camera = cam<CamTPS>()) camera->CamShake(1.f, 1.f, 0.1f);
  });
}

void Chest::Spread() {
  // A piece may be destroyed during the delay. Dropping dead references first makes the
  // dereference below valid and spaces the survivors evenly.
  std::erase_if(_collectList, [](const Ref<Collectable>& c) { return !c; });
  const Vector3 at = transform().position();
  const size_t count = _collectList.size();
  for (size_t i = 0; i < count; ++i) {
    Vector3 to = at;
    if (count > 1) {
      // Four pieces with distance 5 get angles of 0, 90, 180 and 270 degrees, so their x and z
      // offsets are (5, 0), (0, 5), (-5, 0) and (0, -5).
      const float theta = 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
      to += Vector3{std::cos(theta) * distanceFromChest, kRingHeight, std::sin(theta) * distanceFromChest};
    }
    Tweens::Jump(_collectList[i]->transform(), to, kJumpPower, 1, kJumpSeconds).SetEase(Ease::InQuad);
  }
}

}  // namespace fs
