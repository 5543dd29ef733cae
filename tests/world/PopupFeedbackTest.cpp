// The first-material feedback pop-up: it freezes the world while open (its own sound still plays),
// and dismissing it either way stores the flag so that it never shows again.
#include <gtest/gtest.h>

#include "core/Map.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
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

}  // namespace
}  // namespace fs
