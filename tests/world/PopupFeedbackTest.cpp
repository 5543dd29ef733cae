// The first-material feedback pop-up: it freezes the world while open (its own sound still plays),
// and dismissing it either way stores the flag so that it never shows again. On the first road the
// copper pickup opens the HUD's pop-up; the next material does not.
#include <gtest/gtest.h>

#include "core/Map.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "world/PopupFeedback.h"
#include "world/WorldStage.h"

namespace fs {
namespace {

TEST(PopupFeedback, FreezesTheWorldAndDismissedEitherWayNeverShowsAgain) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "close");
    WorldStage s("ImperialRoad", 0);
    GameObject* o = s.world().CreateObject("FeedbackPopUp");
    o->SetActive(false);
    auto* popup = o->AddComponent<PopupFeedback>();
    EXPECT_TRUE(popup->ShowIfFirstTime());
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_EQ(s.Heard("Popup1"), 1);
    const float frozenAt = Time::time();
    s.run->Play(1.f);
    EXPECT_EQ(Time::time(), frozenAt);  // nothing moves while it is open
    if (ok)
      popup->ClickOK();
    else
      popup->ClickClose();
    EXPECT_EQ(s.Heard("ButtonBack"), ok ? 0 : 1);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(s.run->progress().GetInt(PopupFeedback::kKey), 1);
    s.run->Play(0.5f);
    EXPECT_GT(Time::time(), frozenAt);
    EXPECT_FALSE(popup->ShowIfFirstTime());
    EXPECT_FALSE(o->activeSelf());
  }
}

TEST(PopupFeedback, TheFirstMaterialOnTheRoadOpensTheHudPopUpOnce) {
  WorldStage s("ImperialRoad", 0);
  PopupFeedback* popup = PopupFeedback::InHud();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  Transform* copper = s.Find("Anchors/Anchor_Pickups_0/Copper");
  ASSERT_NE(copper, nullptr);
  const Vector3 at = copper->position();
  s.PlaceAt(at + Vector3(0.f, 0.5f, -6.f));
  s.WalkTo(at, 2.f, 0.3f);
  for (int i = 0; i < 180 && !popup->gameObject().activeSelf(); ++i) s.world().Step(1.f / 60.f);
  ASSERT_TRUE(popup->gameObject().activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.f);
  popup->bOK->onClick.Invoke();
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.f);
  // A second material: no pop-up.
  Ref<GameObject> second(s.Spawn("Pickups/Copper", s.run->playerPosition() + Vector3(0.f, 0.5f, 4.f)));
  ASSERT_TRUE(second);
  s.WalkTo(s.run->playerPosition() + Vector3(0.f, 0.f, 4.f), 1.f, 0.3f);
  s.run->Play(2.f);
  EXPECT_FALSE(second);  // collected
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace fs
