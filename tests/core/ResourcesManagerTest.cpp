// The resource catalogue: maps by zone and number, spells by name, missions, the weighted loot roll.
#include <gtest/gtest.h>

#include "core/Map.h"
#include "core/ResourcesManager.h"
#include "platform/runtime/Random.h"
#include "quests/MissionSO.h"

namespace fs {
namespace {

const std::string kFixtures = std::string(FS_SOURCE_DIR) + "/tests/fixtures/content";

struct Catalogue : ::testing::Test {
  ResourceStore store{kFixtures};
  World world;
  ResourcesManager* rm = world.CreateObject("ResourcesManager")->AddComponent<ResourcesManager>();
};

TEST_F(Catalogue, RegistersAndFindsMapsSpellsAndMissions) {
  EXPECT_EQ(OVBehaviour::resourcesManager(), rm);
  Map* map = rm->GetCasualMap("Test", 0);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->name(), "Map0");
  EXPECT_EQ(rm->GetCasualMap("Test", 1), nullptr);
  // Zones come back from the progress store: anything but a plain name is refused before any path.
  for (const char* zone : {"../../etc", "Test/../Test", "Maps/Test", "", "Te st"}) {
    Log::Capture log;
    EXPECT_EQ(rm->GetCasualMap(zone, 0), nullptr) << zone;
    EXPECT_EQ(log.CountLevel(Log::Level::Warning), 1) << zone;
  }

  rm->missionsSos.push_back(store.Load<MissionSO>("Missions/KillWolves"));
  EXPECT_EQ(rm->GetMission("KillWolves"), store.Load<MissionSO>("Missions/KillWolves"));
  EXPECT_EQ(rm->GetMission("killwolves"), nullptr);  // names are exact
  EXPECT_EQ(rm->GetMission("Nothing"), nullptr);
}

TEST_F(Catalogue, SpellCopiesTakeTheGivenPoseParentAndSize) {
  SpellGO fireball;
  fireball.name = "Fireball";
  fireball.template_.Set(store.Load<GameObject>("Spells/Fireball"), "Spells/Fireball");
  rm->spells.push_back(fireball);
  Transform& parent = world.CreateObject("Trash")->transform();
  parent.SetPosition({10, 0, 0});
  GameObject* s = rm->InstantiateSpell("Fireball", {1, 2, 3}, Math::Euler(0, 90, 0), &parent, 2);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->transform().parent(), &parent);
  EXPECT_EQ(s->transform().localScale(), Vector3(2, 2, 2));  // not the template's 5
  EXPECT_NEAR(Math::Distance(s->transform().position(), {1, 2, 3}), 0.f, 1e-5f);
  EXPECT_EQ(s->transform().childCount(), 1);

  Log::Capture log;
  EXPECT_EQ(rm->InstantiateSpell("Nope", {}, Math::Identity(), &parent, 1), nullptr);
  EXPECT_EQ(log.Count(Log::Level::Warning, "no spell named 'Nope' in the resource catalogue"), 1);
}

TEST(WeightedDrop, RollsLandOnTheFirstEntryThatCoversThem) {
  const std::vector<Drop> table{{"A", 1}, {"", 3}};
  struct Case {
    float roll;
    const char* item;
  };
  for (Case c : {Case{0.f, "A"}, Case{1.f, "A"}, Case{1.0001f, ""}, Case{4.f, ""}})
    EXPECT_EQ(ResourcesManager::PickWeighted(table, c.roll)->item, c.item) << c.roll;
  // A weight of 0 is chosen only by a roll of exactly 0 on reaching it.
  const std::vector<Drop> zero{{"Z", 0}, {"B", 2}};
  EXPECT_EQ(ResourcesManager::PickWeighted(zero, 0.f)->item, "Z");
  EXPECT_EQ(ResourcesManager::PickWeighted(zero, 0.5f)->item, "B");
  // The whole total must land in the table even when the subtractions round up.
  const std::vector<Drop> tenths{{"a", 0.1f}, {"b", 0.2f}, {"c", 0.7f}};
  EXPECT_EQ(ResourcesManager::PickWeighted(tenths, 0.1f + 0.2f + 0.7f)->item, "c");
}

TEST_F(Catalogue, WeightedDropFollowsTheWeightsAndReportsAnEmptyTable) {
  rm->drops = {{"A", 1}, {"", 3}};
  Random::InitState(11);
  int a = 0;
  const int n = 100000;
  for (int i = 0; i < n; ++i) a += rm->GetWeightedDrop()->item == "A";
  EXPECT_NEAR(static_cast<double>(a) / n, 0.25, 0.01);  // within one percentage point

  rm->drops.clear();
  Log::Capture log;
  EXPECT_EQ(rm->GetWeightedDrop(), nullptr);
  EXPECT_EQ(log.Count(Log::Level::Error, "WEIGHTED: GOT EMPTY DROPS"), 1);
}

TEST_F(Catalogue, LoadDictionaryKeysAssetsByNameAndSaysHowMany) {
  Log::Capture log;
  auto missions = AResourcesManager::LoadDictionary<MissionSO>("Missions");
  ASSERT_EQ(missions.size(), 2u);
  EXPECT_EQ(missions.at("OpenChests")->path(), "Missions/OpenChests");
  EXPECT_EQ(log.Count(Log::Level::Info, "[Missions] : 2 MissionSO load !"), 1);
}

}  // namespace
}  // namespace fs
