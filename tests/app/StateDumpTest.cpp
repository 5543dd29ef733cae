// The state dump of a bug report: the live values of the player and the camera beside the declared
// fields, the CAM slot, and every stored key once.
#include <gtest/gtest.h>

#include "app/StateChecksum.h"
#include "app/StateDump.h"
#include "platform/resources/DataNode.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "support/GameRun.h"

namespace fs {
namespace {

// Writes recognisable values straight into the player and the stored progress, dumps the world as
// JSON text, parses it back and compares the two. Nothing is played between those writes and the
// dump, so no game step can alter the values first. Each section is looked up with an ASSERT
// before its fields are read, because a missing one would leave a null pointer.
TEST(StateDump, HoldsThePlayersLiveValuesTheCameraAndEveryStoredKeyOnce) {
  GameRun run;
  run.Play(1.f);
  auto* player = OVBehaviour::player<PlayerTPS>();
  ASSERT_NE(player, nullptr);
  player->currentHP = 3.5f;
  player->currentExtraHP = 4.f;
  player->currentShieldHP = 2.f;
  player->invincible = true;
  player->controller->canDive = false;
  player->controller->timerSprint = 0.25f;
  for (int i = 0; i < 300; ++i) run.progress().SetInt("KEY" + std::to_string(i), i);
  run.progress().SetString("KEY7", "again");  // written twice, listed once

  ParseResult parsed = ParseJson(DumpState(run.world));
  ASSERT_TRUE(parsed.ok);
  const DataNode& doc = parsed.root;
  const DataNode* live = doc.Find("live");
  ASSERT_NE(live, nullptr);
  const DataNode* p = live->Find("player");
  ASSERT_NE(p, nullptr);
  struct Want {
    const char* key;
    // All four numbers are exact in binary, so they survive the trip from float through text to
    // double and can be compared with plain equality.
    double number;
  } numbers[] = {{"health", 3.5}, {"extraHealth", 4}, {"shield", 2}, {"timerSprint", 0.25}};
  for (const Want& w : numbers) {
    ASSERT_NE(p->Find(w.key), nullptr) << w.key;
    EXPECT_EQ(p->Find(w.key)->number(), w.number) << w.key;
  }
  struct Flag {
    const char* key;
    // The test never sets canMove, so it is compared with whatever the controller holds now.
    bool value;
  } flags[] = {{"invincible", true}, {"canMove", player->controller->canMove}, {"canDive", false}};
  for (const Flag& f : flags) {
    ASSERT_NE(p->Find(f.key), nullptr) << f.key;
    EXPECT_EQ(p->Find(f.key)->boolean(), f.value) << f.key;
  }
  for (const char* key : {"velocity", "moveInput", "onStableGround"}) EXPECT_NE(p->Find(key), nullptr) << key;

  const DataNode* clock = live->Find("clock");
  ASSERT_NE(clock, nullptr);
  // One second was played in steps of 1/60 s, hence frame 60.
  EXPECT_EQ(clock->Find("frame")->number(), 60);
  char checksum[24];
  // Sixteen zero-padded hex digits and the terminator take 17 of the 24 bytes. The checksum is
  // taken after the dump, so a match also needs dumping to leave the checksummed state as it was.
  std::snprintf(checksum, sizeof checksum, "%016llx", static_cast<unsigned long long>(StateChecksum(run.world)));
  EXPECT_EQ(clock->Find("stateChecksum")->text(), checksum);
  const DataNode* camera = live->Find("camera");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->Find("filming")->text(), "FollowCam");

  const DataNode* cam = doc.Find("registry")->Find("CAM");
  ASSERT_NE(cam, nullptr);
  EXPECT_TRUE(cam->isString());
  EXPECT_FALSE(cam->text().empty());

  const DataNode* progress = doc.Find("progress");
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->size(), run.progress().Keys().size());
  ASSERT_NE(progress->Find("KEY7"), nullptr);
  // The value sits under the name of its type: the later string write must have replaced the
  // integer 7.
  EXPECT_EQ(progress->Find("KEY7")->Find("string")->text(), "again");
}

}  // namespace
}  // namespace fs
