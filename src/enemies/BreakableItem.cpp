/*
 * Breaks a box on its first hit and remembers it through DataManager. Start derives the box's ID
 * from its place among its siblings and swaps the loot for a coin if CheckBoxBreak finds that ID
 * already stored. TakeDamage then does the rest in one pass: it hides the whole look, drops the
 * loot, stores the key, plays the sound, throws the pieces and schedules the object's removal.
 */
#include "enemies/BreakableItem.h"

#include "core/DataManager.h"
#include "core/Game.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/publisher/OVManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"

namespace fs {

FS_COMPONENT(BreakableItem) {
  type.Base<Enemy>()
      .Field("itemToInstantiate", &BreakableItem::itemToInstantiate)
      .Field("boxPieces", &BreakableItem::boxPieces)
      .Operation("BreakBox", &BreakableItem::BreakBox);
}

// Searches the enum's name table by value; a value that is not in the table falls back to
// "MiniCoin".
std::string BreakableItem::LootName(AnyLoot loot) {
  for (auto& [name, value] : EnumInfo<AnyLoot>::Table())
    if (value == loot) return std::string(name);
  return "MiniCoin";
}

std::string BreakableItem::BoxKey(const std::string& boxID) const {
  Game* g = game();
  // The parts are joined without separators: zone "A", map "B" and ID "4" give "BreakBoxAB4".
  // Breaks are looked up by this exact text, so a changed format no longer finds those stored
  // before.
  return "BreakBox" + (g ? g->currentZone + g->currentMap : std::string()) + boxID;
}

bool BreakableItem::CheckBoxBreak(const std::string& boxID) const {
  DataManager* d = dataManager();
  return d && d->GetDataUnlock(BoxKey(boxID));
}

void BreakableItem::BreakBox(const std::string& boxID) {
  if (DataManager* d = dataManager()) d->SetDataUnlock(BoxKey(boxID));
}

void BreakableItem::Start() {
  // Adding, removing or reordering siblings ahead of a box changes its ID, and with it the stored
  // break it matches.
  IDBreakBox = std::to_string(transform().GetSiblingIndex());
  isAlive = true;
  itemBreak = true;
  rb = gameObject().GetComponent<Rigidbody>();
  if (CheckBoxBreak(IDBreakBox)) itemToInstantiate = Random::Range(0, 2) == 0 ? AnyLoot::MiniCoin : AnyLoot::MediumCoin;
}

void BreakableItem::TakeDamage(float) {
  // The object stays in the world for 3 s after breaking, so this flag, not its removal, prevents
  // a second drop.
  if (_broken) return;
  _broken = true;
  GameObject& self = gameObject();
  if (BoxCollider* box = self.GetComponent<BoxCollider>()) box->SetEnabled(false);
  if (Rigidbody* body = rb.Get()) body->SetKinematic(true);
  if (MeshRenderer* mesh = self.GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
  // The first child is the broken look; the others are parts of the whole one (a band, a glow).
  for (int k = 0; k < transform().childCount(); ++k) transform().GetChild(k)->gameObject().SetActive(k == 0);
  Game* g = game();
  const Vector3 at = transform().position();
  if (VfxManager* vfx = g ? g->vfxManager.Get() : nullptr) {
    const std::string loot = LootName(itemToInstantiate);
    // The template is fetched first because its own x scale is passed on to the drop; if no effect
    // goes by that name, nothing is dropped.
    if (GameObject* fx = vfx->GetPrefab(loot))
      vfx->GetNPlayVfxCustomParent(loot, at, Math::Identity(), g->trash.Get(), fx->transform().localScale().x);
  }
  BreakBox(IDBreakBox);
  const float pitch = Random::Range(0.8f, 1.2f);
  OVManager* ov = ovManager();
  if (SoundManager* s = ov ? ov->soundManager.Get() : nullptr)
    s->MultiSourceManager("Environment", "BreakBox", 0.75f, pitch, false);
  if (Transform* pieces = boxPieces.Get()) {
    const int n = pieces->childCount();
    for (int k = 0; k < n; ++k) {
      // Spreads the pieces evenly on a circle of radius 10: with 4 pieces, piece 1 is at 90
      // degrees and lands at `at` + (0, 0, 10). With no pieces the loop body is not entered, so n
      // is never 0 here.
      const float a = 2.f * Math::Pi * static_cast<float>(k) / static_cast<float>(n);
      JumpPiece(at + Vector3(kPieceDistance * std::cos(a), 0.f, kPieceDistance * std::sin(a)), *pieces->GetChild(k));
    }
  }
  // Leaves time for the pieces, which need 0.75 s to jump and 0.1 s to shrink.
  world().Destroy(&self, kGoneSeconds);
}

void BreakableItem::JumpPiece(const Vector3& position, Transform& piece) {
  // Each stage looks the piece up again, since it may be gone before its tween ends.
  Ref<Transform> node(&piece);
  Tweens::Jump(piece, position, 1.f, 1, kPieceSeconds).SetEase(Ease::InQuad).OnComplete([node] {
    Transform* t = node.Get();
    if (!t) return;
    Tweens::Scale(*t, 0.01f, kShrinkSeconds).OnComplete([node] {
      if (Transform* x = node.Get()) World::Current().Destroy(&x->gameObject());
    });
  });
}

}  // namespace fs
