// Element slabs, counters and camera shots in the real game: the right element lights a slab and
// interacts its item, any other does nothing; the looks switch per element; a spell landing on a
// slab counts like the charged player; counters fire from their number on; a camera shot fires once.
#include <gtest/gtest.h>

#include "core/Map.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/CamFocus.h"
#include "world/ElementHits.h"
#include "world/ElementSlab.h"
#include "world/InteractableItem.h"
#include "world/MultiInteract.h"
#include "world/WorldStage.h"

namespace fs {
namespace {

const Vector3 kSlabSpot(10.f, 0.f, -20.f);  // open ground near the start of Bramble Pass

struct Piece {
  ElementSlab* slab = nullptr;
  InteractableItem* item = nullptr;
};

// A slab of `type` from its template, driving a plain item.
Piece PlaceSlab(WorldStage& s, ElementType type) {
  const char* tpl = type == ElementType::thunder ? "World/ElementSlabThunder"
                    : type == ElementType::frost ? "World/ElementSlabFrost"
                                                 : "World/ElementSlab";
  GameObject* o = s.Spawn(tpl, kSlabSpot);
  GameObject* itemObject = s.world().CreateObject("Item", &s.game()->map->transform());
  Piece p{o ? o->GetComponent<ElementSlab>() : nullptr, itemObject->AddComponent<InteractableItem>()};
  if (p.slab) {
    p.slab->elementType = type;
    p.slab->item = Ref<InteractableItem>(p.item);
  }
  s.run->Play(0.1f);
  return p;
}

Color SlabColour(ElementSlab& slab) { return slab._matSlab->material().color; }

int ActiveIdleEffects(ElementSlab& slab) {
  int n = 0;
  for (const Ref<GameObject>& v : slab.vfxs) n += v && v->activeSelf();
  return n;
}

TEST(ElementSlab, TheRightElementLightsItAndAnyOtherDoesNothing) {
  struct Case {
    ElementType slab, wrong;
    int look;            // look index
    bool idleEffect;     // only fire, wind and water have one
    const char* effect;  // spawned under the slab's first child when lit ("" none)
  };
  for (Case c : {Case{ElementType::fire, ElementType::water, 0, true, "FireTorch"},
                 Case{ElementType::wind, ElementType::fire, 1, true, "TornadoLoop"},
                 Case{ElementType::water, ElementType::fire, 2, true, "WaterFlat"},
                 Case{ElementType::thunder, ElementType::water, 0, false, ""},
                 Case{ElementType::frost, ElementType::none, 0, false, ""}}) {
    SCOPED_TRACE(static_cast<int>(c.slab));
    WorldStage s("ImperialRoad", 1);
    Piece p = PlaceSlab(s, c.slab);
    ASSERT_NE(p.slab, nullptr);
    EXPECT_EQ(p.slab->_emissionMaterial, c.look);
    EXPECT_EQ(ActiveIdleEffects(*p.slab), c.idleEffect ? 1 : 0);
    if (c.idleEffect) {
      EXPECT_TRUE(p.slab->vfxs[c.look]->activeSelf());
    }
    const Color unlit = SlabColour(*p.slab);

    // Standing on it charged with another element (or none): nothing.
    s.elements()->currentElementType = c.wrong;
    s.PlaceAt(kSlabSpot + Vector3(0.f, 0.5f, 0.f));
    s.run->Play(0.5f);
    EXPECT_EQ(p.item->interactions, 0);
    EXPECT_FALSE(p.slab->_onceActivated);
    EXPECT_EQ(SlabColour(*p.slab), unlit);
    EXPECT_FALSE(p.slab->_matSlab->material().emission);
    EXPECT_EQ(s.Heard("ActivationSlab"), 0);

    // Charging the right element while still standing on it lights it, without stepping off.
    s.elements()->currentElementType = c.slab;
    s.run->Play(0.2f);
    EXPECT_EQ(p.item->interactions, 1);
    EXPECT_TRUE(p.slab->_onceActivated);
    ASSERT_LT(c.look, static_cast<int>(p.slab->emissionMaterials.size()));
    EXPECT_EQ(SlabColour(*p.slab), p.slab->emissionMaterials[c.look].color);
    EXPECT_NE(SlabColour(*p.slab), unlit);
    EXPECT_TRUE(p.slab->_matSlab->material().emission);
    EXPECT_EQ(s.Heard("ActivationSlab"), 2);
    Transform* anchor = p.slab->transform().GetChild(0);
    ASSERT_NE(anchor, nullptr);
    if (*c.effect) {
      // The item's own `activated` lights the slab as well, so its activation runs twice.
      ASSERT_EQ(anchor->childCount(), 2);
      for (Transform* fx : anchor->children()) EXPECT_EQ(fx->gameObject().name(), c.effect);
    } else {
      EXPECT_EQ(anchor->childCount(), 0);
    }

    // Lit for good: stepping off and on again interacts nothing more.
    s.PlaceAt(kSlabSpot + Vector3(0.f, 0.5f, 12.f));
    s.PlaceAt(kSlabSpot + Vector3(0.f, 0.5f, 0.f));
    s.run->Play(0.5f);
    EXPECT_EQ(p.item->interactions, 1);
  }
}

TEST(ElementSlab, ASpellOfItsElementLandingOnItLightsIt) {
  WorldStage s("ImperialRoad", 1);
  Piece p = PlaceSlab(s, ElementType::frost);
  ASSERT_NE(p.slab, nullptr);
  const float reach = p.slab->hitReach;
  ElementHits::Raise(s.world(), ElementType::fire, kSlabSpot, 1.f);  // another element
  ElementHits::Raise(s.world(), ElementType::frost, kSlabSpot + Vector3(reach + 2.f, 0.f, 0.f), 1.f);  // too far
  EXPECT_EQ(p.item->interactions, 0);
  EXPECT_FALSE(p.slab->_onceActivated);
  ElementHits::Raise(s.world(), ElementType::frost, kSlabSpot + Vector3(reach + 0.5f, 0.f, 0.f), 1.f);
  EXPECT_EQ(p.item->interactions, 1);
  EXPECT_TRUE(p.slab->_onceActivated);
  ElementHits::Raise(s.world(), ElementType::frost, kSlabSpot, 1.f);  // once only
  EXPECT_EQ(p.item->interactions, 1);
}

TEST(ElementSlab, LightsWhenItsItemIsInteractedByAnotherRoute) {
  WorldStage s("ImperialRoad", 1);
  Piece a = PlaceSlab(s, ElementType::fire);
  ASSERT_NE(a.slab, nullptr);
  a.item->Interaction();  // a binding, another slab...
  EXPECT_TRUE(a.slab->_onceActivated);
  EXPECT_EQ(a.slab->activations, 1);
  EXPECT_EQ(SlabColour(*a.slab), a.slab->emissionMaterials[0].color);
  // A slab destroyed before its item is interacted again leaves no listener behind.
  const size_t listeners = a.item->activated.listenerCount();
  s.world().Destroy(&a.slab->gameObject());
  s.run->Play(0.1f);
  EXPECT_EQ(a.item->activated.listenerCount(), listeners - 1);
  a.item->Interaction();
  EXPECT_EQ(a.item->interactions, 2);
}

TEST(MultiInteract, FiresItsTargetFromItsNumberOnAndNeverResets) {
  World world;
  GameObject* targetObject = world.CreateObject("Door");
  auto* target = targetObject->AddComponent<InteractableItem>();
  GameObject* counterObject = world.CreateObject("Counter");
  auto* counter = counterObject->AddComponent<MultiInteract>();
  counter->itemToActivate = Ref<InteractableItem>(target);
  counter->activationNumber = 2;
  int raised = 0;
  counter->activated.AddListener([&raised] { ++raised; });
  world.Step(1.f / 60.f);
  const int expectTarget[] = {0, 1, 2, 3};
  for (int i = 0; i < 4; ++i) {
    counter->Interaction();
    EXPECT_EQ(counter->currentActivation, i + 1);
    EXPECT_EQ(target->interactions, expectTarget[i]) << "interaction " << i + 1;
    EXPECT_EQ(raised, expectTarget[i]);
  }
}

TEST(MultiInteract, TwoSlabsOfDifferentElementsOpenTheWayTogether) {
  WorldStage s("ImperialRoad", 1);
  GameObject* counterObject = s.world().CreateObject("Counter", &s.game()->map->transform());
  auto* counter = counterObject->AddComponent<MultiInteract>();
  GameObject* doorObject = s.world().CreateObject("Door", &s.game()->map->transform());
  auto* door = doorObject->AddComponent<InteractableItem>();
  counter->itemToActivate = Ref<InteractableItem>(door);
  counter->activationNumber = 2;
  Piece fire = PlaceSlab(s, ElementType::fire);
  fire.slab->item = Ref<InteractableItem>(counter);
  fire.slab->transform().SetPosition(kSlabSpot + Vector3(-6.f, 0.f, 0.f));
  Piece frost = PlaceSlab(s, ElementType::frost);
  frost.slab->item = Ref<InteractableItem>(counter);
  frost.slab->transform().SetPosition(kSlabSpot + Vector3(6.f, 0.f, 0.f));
  s.run->Play(0.1f);
  ElementHits::Raise(s.world(), ElementType::fire, kSlabSpot + Vector3(-6.f, 0.f, 0.f), 0.5f);
  EXPECT_EQ(door->interactions, 0);
  ElementHits::Raise(s.world(), ElementType::frost, kSlabSpot + Vector3(6.f, 0.f, 0.f), 0.5f);
  EXPECT_EQ(door->interactions, 1);
}

TEST(CamFocus, FiresOnceForThePlayerAndARetryGivesFullControlBack) {
  WorldStage s("ImperialRoad", 1);
  GameObject* o = s.world().CreateObject("Shot", &s.game()->map->transform());
  o->transform().SetPosition(kSlabSpot);
  auto* box = o->AddComponent<BoxCollider>();
  box->SetTrigger(true);
  box->SetSize(Vector3(4.f, 4.f, 4.f));
  auto* shot = o->AddComponent<CamFocus>();
  GameObject* spot = s.world().CreateObject("Spot", &o->transform());
  spot->transform().SetLocalPosition(Vector3(0.f, 8.f, -15.f));
  shot->itemToFocus = Ref<Transform>(&o->transform());
  shot->posCam = Ref<Transform>(&spot->transform());
  int raised = 0;
  shot->activated.AddListener([&raised] { ++raised; });
  s.run->Play(0.1f);
  CamTPS* camera = OVBehaviour::cam<CamTPS>();
  ASSERT_NE(camera, nullptr);
  s.PlaceAt(kSlabSpot + Vector3(0.f, 0.5f, 0.f));
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(camera->cutsceneVCam->isLive());
  s.PlaceAt(kSlabSpot + Vector3(0.f, 0.5f, 15.f));
  s.PlaceAt(kSlabSpot + Vector3(0.f, 0.5f, 0.f));
  EXPECT_EQ(raised, 1);
  // A map load in the middle of a shot: the player acts and the follow camera films.
  s.PlaceAt(kSlabSpot + Vector3(0.f, 0.5f, 15.f));
  s.game()->ReloadMapTuto();
  s.run->Play(2.f);
  EXPECT_TRUE(s.player()->controller->canMove);
  EXPECT_FALSE(camera->cutsceneVCam->isLive());
}

}  // namespace
}  // namespace fs
