// Tutorial steps: each shows on its own map, once, and retires when play begins on another map;
// triggers start the steps they name; a retired step no longer follows the game's state.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/Game.h"
#include "core/MenuGame.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "quests/Tutorial.h"
#include "support/GameRun.h"

namespace fs {
namespace {

struct TutoRun : GameRun {
  GameObject* hud = nullptr;
  TutoRun() {
    Play(2.f);
    hud = &game()->menuGame->gameObject();
    // The game's own steps go: the steps under test are the only ones following the game.
    game()->menuGame->tutos.clear();
    for (TutoElements* own : hud->GetComponentsInChildren<TutoElements>(true)) world.Destroy(&own->gameObject());
    Play(0.1f);
  }
  struct Step {
    Ref<TutoElements> step;
    GameObject* shown;
    GameObject* hidden;
  };
  Step Make(int tutoID, const std::string& name, bool hasTrigger) {
    GameObject* o = world.CreateObject("Tuto" + name);
    o->SetActive(false);  // its fields are set before its creation step, as a scene's are
    o->transform().SetParent(&hud->transform());
    TutoElements* t = o->AddComponent<TutoElements>();
    t->tutoID = tutoID;
    t->triggerName = name;
    t->hasTrigger = hasTrigger;
    GameObject* shown = world.CreateObject(name + "Card");
    shown->SetActive(false);
    GameObject* hidden = world.CreateObject(name + "Hidden");
    t->objectsToShow.emplace_back(shown);
    t->objectsToHide.emplace_back(hidden);
    game()->menuGame->tutos.emplace_back(t);
    o->SetActive(true);
    return {t, shown, hidden};
  }
  void Load(int map) {
    game()->LoadMap("ImperialRoad", map, 0);
    Play(1.f);
  }
  bool Retired(int tutoID) { return data()->GetBool(TutoElements::Key(tutoID)); }
};

TEST(Tutorial, AStepShowsOnItsMapAndRetiresWhenPlayBeginsOnAnother) {
  TutoRun run;
  TutoRun::Step road = run.Make(0, "TestMove", false);
  TutoRun::Step slab = run.Make(1, "TestSlab", true);
  run.Play(0.1f);
  run.Load(0);
  EXPECT_TRUE(road.step->activated);
  EXPECT_TRUE(road.shown->activeSelf());
  EXPECT_FALSE(road.hidden->activeSelf());
  EXPECT_FALSE(slab.step->activated);  // triggered steps wait for their trigger
  EXPECT_FALSE(slab.shown->activeSelf());

  const size_t listeners = run.game()->onStateChange.listenerCount();
  run.Load(1);
  EXPECT_TRUE(run.Retired(0));
  EXPECT_FALSE(road.shown->activeSelf());
  EXPECT_TRUE(road.hidden->activeSelf());
  EXPECT_EQ(run.game()->onStateChange.listenerCount(), listeners - 1);
  // Gone for good: later state changes touch none of its objects.
  road.hidden->SetActive(false);
  run.game()->SetState(States::Home);
  run.game()->SetState(States::Playing);
  run.Play(0.2f);
  EXPECT_FALSE(road.hidden->activeSelf());
  EXPECT_FALSE(run.Retired(1));  // the slab step never ran
}

TEST(Tutorial, RetiredStepsAreSkippedAtCreationOnlyFromLevelSixteen) {
  for (int level : {15, 16}) {
    SCOPED_TRACE(level);
    TutoRun run;
    run.data()->SetBool(TutoElements::Key(0), true);
    run.data()->SetInt(DataManager::LEVEL, level);
    TutoRun::Step road = run.Make(0, "TestMove", false);
    run.Play(0.1f);
    run.Load(0);
    EXPECT_EQ(!road.step, level >= 16);
    EXPECT_EQ(road.shown->activeSelf(), level < 16);  // before 16 it runs again on its map
  }
}

TEST(Tutorial, TriggersStartTheStepTheyNameOncePerLoadOrOnEveryEntry) {
  TutoRun run;
  TutoRun::Step slab = run.Make(1, "TestSlab", true);
  GameObject* playerBody = &OVBehaviour::player()->gameObject();
  Collider* body = playerBody->GetComponentInChildren<Collider>();
  ASSERT_NE(body, nullptr);
  ASSERT_TRUE(body->CompareTag("Player"));
  PlayerControllerTPS* controller = OVBehaviour::player<PlayerTPS>()->controller.Get();
  for (bool once : {true, false}) {
    SCOPED_TRACE(once);
    TutoTrigger* trigger = run.world.CreateObject("Trigger")->AddComponent<TutoTrigger>();
    trigger->tutoTrigger = "TestSlab";
    trigger->playOnlyOnce = once;
    int shows = 0;
    for (int entry = 0; entry < 2; ++entry) {
      slab.shown->SetActive(false);
      trigger->OnTriggerEnter(*body);
      run.Play(0.1f);
      shows += slab.shown->activeSelf();
    }
    EXPECT_EQ(shows, once ? 1 : 2);
  }
  // A trigger naming no step does nothing, not even stop the player.
  TutoTrigger* stray = run.world.CreateObject("Stray")->AddComponent<TutoTrigger>();
  stray->tutoTrigger = "Nothing";
  stray->stopPlayer = true;
  const bool couldMove = controller->canMove;
  stray->OnTriggerEnter(*body);
  EXPECT_EQ(controller->canMove, couldMove);
}

}  // namespace
}  // namespace fs
