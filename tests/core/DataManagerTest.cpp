// The progress store and the settings store: the stored key of every catalogue pattern, the bool
// rule, defaults on a fresh install, onSave on pause, quit and Save, and the progress reset.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/OVDataManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"

namespace fs {
namespace {

// Most tests here build a Stores: one World with both data components on separate objects, and
// direct access to the single key-value store they share. A test either writes through a component
// and inspects the raw store, or plants a raw value and reads it back through a component, so the
// stored form and its decoding are both pinned. The components append "1" to the key they are
// given, so raw store calls spell out the suffixed key. The world is declared first because the
// initialisers of the two component pointers use it.
struct Stores {
  World world;
  DataManager* data = world.CreateObject("DataManager")->AddComponent<DataManager>();
  OVDataManager* settings = world.CreateObject("OVManager")->AddComponent<OVDataManager>();
  KeyValueStore& store() { return world.GetModule<DeviceStorage>().store(); }
};

// Each write through the game's operations lands under exactly one stored key, of the given type.
TEST(DataManager, EveryCataloguePatternIsStoredUnderItsKey) {
  // The write goes through DataManager while the expected key is a literal, so a changed prefix or
  // suffix fails here. The suffix follows an id that already ends in a digit without a separator:
  // quest "Q1" is stored under "Queststatus_Q11".
  struct Case {
    const char* what;
    std::function<void(DataManager&)> write;
    const char* storedKey;
    ValueType type;
  } cases[] = {
      {"level", [](DataManager& d) { d.NextLevel(); }, "LEVEL1", ValueType::Int},
      {"zone", [](DataManager& d) { d.SetCurrentZone("Forest"); }, "ZONE1", ValueType::String},
      {"map", [](DataManager& d) { d.SetCurrentMap(2); }, "MAP1", ValueType::Int},
      {"portal", [](DataManager& d) { d.SetCurrentPortal(13); }, "PORTAL1", ValueType::Int},
      {"portal unlock", [](DataManager& d) { d.SetDataUnlock("Forest213"); }, "Forest2131", ValueType::Int},
      {"coins", [](DataManager& d) { d.SetPlayerCoins(5); }, "PLAYERCOINS1", ValueType::Int},
      {"gems", [](DataManager& d) { d.SetPlayerGems(5); }, "PLAYERGEMS1", ValueType::Int},
      {"weapon", [](DataManager& d) { d.SetEquipedWeapon("Katana"); }, "PLAYERWEAPON1", ValueType::String},
      {"element", [](DataManager& d) { d.SetElementUnlocked("Wind"); }, "Element_Wind1", ValueType::Int},
      {"material", [](DataManager& d) { d.SetItemCount("Co", 3); }, "Item_Co1", ValueType::Int},
      {"consumable", [](DataManager& d) { d.SetConsumableCount("Potion", 1); }, "Consumable_Potion1", ValueType::Int},
      {"consumable level", [](DataManager& d) { d.IncreaseConsumableLevel("Potion"); }, "Consumable_Level_Potion1",
       ValueType::Int},
      {"current quest", [](DataManager& d) { d.SetCurrentQuest("Q1"); }, "CURRENTQUEST1", ValueType::String},
      {"quest status", [](DataManager& d) { d.SetQuestStatus("Q1", QuestStatus::Done); }, "Queststatus_Q11",
       ValueType::Int},
      {"special requirement", [](DataManager& d) { d.IncreaseQuestSpecialRequirement("KillBoar"); }, "KillBoar1",
       ValueType::Int},
      {"lucky spin", [](DataManager& d) { d.SetFreeLuckySpinAvailability(false); }, "LUCKYSPIN1", ValueType::Int},
      {"chest", [](DataManager& d) { d.SetBool("ChestForest24", true); }, "ChestForest241", ValueType::Int},
      {"break box", [](DataManager& d) { d.SetBool("BreakBoxForest27", true); }, "BreakBoxForest271", ValueType::Int},
      {"tutorial", [](DataManager& d) { d.SetBool("TUTO3", true); }, "TUTO31", ValueType::Int},
      {"talent", [](DataManager& d) { d.SetInt("HealthTalent", 1); }, "HealthTalent1", ValueType::Int},
      {"shade level", [](DataManager& d) { d.SetInt("ShadeLevel", 2); }, "ShadeLevel1", ValueType::Int},
      {"shade xp", [](DataManager& d) { d.SetFloat("ShadeXP", 0.5f); }, "ShadeXP1", ValueType::Float},
  };
  for (const Case& c : cases) {
    // A new world per case keeps the store empty before the write; with a shared one the keys of
    // earlier cases would add up and the full list below could not match.
    Stores s;
    c.write(*s.data);
    // Comparing the full key list, not just looking one key up, also catches a write that leaves a
    // second key behind.
    EXPECT_EQ(s.store().Keys(), std::vector<std::string>{c.storedKey}) << c.what;
    EXPECT_EQ(s.store().TypeOf(c.storedKey), c.type) << c.what;
  }
}

TEST(DataManager, RawKeysStayRawAndDoNotMeetTheSuffixedOnes) {
  Stores s;
  s.store().SetInt("FireballUpgradeLevel", 3);  // the spell screen writes it on the store itself
  s.store().SetString("CurrentMissionName", "M1");
  // Keys() lists in sorted order, not in order of writing: "CurrentMissionName" was written second
  // and comes first. Expected lists must be sorted too.
  EXPECT_EQ(s.store().Keys(), (std::vector<std::string>{"CurrentMissionName", "FireballUpgradeLevel"}));
  EXPECT_EQ(s.data->GetInt("FireballUpgradeLevel"), 0);  // "FireballUpgradeLevel1": another key
  EXPECT_EQ(s.data->GetKey("FireballUpgradeLevel"), "FireballUpgradeLevel1");
}

TEST(DataManager, PortalKeysOfDifferentPortalsCanMeet) {
  // Zone, map number and portal index are joined without separators: map 2 portal 13 and map 21
  // portal 3 of "Forest" share one stored key. Stored progress relies on this form.
  Stores s;
  // The joined id is "Forest213" and the suffix makes it "Forest2131".
  s.data->SetDataUnlock("Forest" + std::to_string(2) + std::to_string(13));
  // "Forest" + "21" + "3" is "Forest213" again, so this portal reads as unlocked although only the
  // other one was written.
  EXPECT_TRUE(s.data->GetDataUnlock("Forest" + std::to_string(21) + std::to_string(3)));
  EXPECT_EQ(s.store().Keys(), std::vector<std::string>{"Forest2131"});
}

TEST(DataManager, AFreshInstallReadsTheDefaults) {
  Stores s;
  DataManager& d = *s.data;
  EXPECT_EQ(d.GetLevel(), 1);
  EXPECT_EQ(d.GetCurrentZone(), "");
  EXPECT_EQ(d.GetCurrentMap(), 0);
  EXPECT_EQ(d.GetCurrentPortal(), 0);
  EXPECT_FALSE(d.GetDataUnlock("Forest213"));
  EXPECT_EQ(d.GetPlayerCoins(), 0);
  EXPECT_EQ(d.GetPlayerGems(), 0);
  EXPECT_FALSE(d.GetElementUnlock("Fire"));
  EXPECT_EQ(d.GetItemCount("Co"), 0);
  EXPECT_EQ(d.GetConsumableCount("Potion"), 0);
  // The default is -1, not 0, so that the first increase lands on level 0.
  EXPECT_EQ(d.GetConsumableLevel("Potion"), -1);
  EXPECT_EQ(d.GetEquipedWeapon(), "Fist");
  EXPECT_EQ(d.GetQuestSpecialRequirement("KillBoar"), 0);
  EXPECT_EQ(d.GetCurrentQuest(), "");
  EXPECT_EQ(d.GetQuestStatus("Q1"), QuestStatus::NotStarted);
  // This flag defaults to true when its key is absent, unlike the unlock flags above; a stored 0
  // is what turns it off.
  EXPECT_TRUE(d.IsFreeLuckySpinAvailable());
  EXPECT_EQ(s.store().size(), 0u);  // reading writes nothing
}

TEST(DataManager, CountersStepFromTheirDefaults) {
  Stores s;
  DataManager& d = *s.data;
  // An absent LEVEL1 reads as 1, so the first step stores and returns 2.
  EXPECT_EQ(d.NextLevel(), 2);
  EXPECT_EQ(s.store().GetInt("LEVEL1"), 2);
  EXPECT_EQ(d.NextLevel(), 3);
  d.IncreaseConsumableLevel("Potion");
  EXPECT_EQ(d.GetConsumableLevel("Potion"), 0);
  d.IncreaseQuestSpecialRequirement("KillBoar");
  d.IncreaseQuestSpecialRequirement("KillBoar");
  EXPECT_EQ(d.GetQuestSpecialRequirement("KillBoar"), 2);
  // Setting replaces the count instead of adding to it: 2 followed by a set of 7 reads 7, not 9.
  d.SetQuestSpecialRequirement("KillBoar", 7);
  EXPECT_EQ(d.GetQuestSpecialRequirement("KillBoar"), 7);
  // A tampered value at the top of the range stays there instead of overflowing.
  s.store().SetInt("LEVEL1", std::numeric_limits<int32_t>::max());
  EXPECT_EQ(d.NextLevel(), std::numeric_limits<int32_t>::max());
}

TEST(DataManager, BoolsAreTrueOnlyForTheStoredOne) {
  Stores s;
  struct Case {
    int stored;
    bool read;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  // Three readers in two components are held to the same rule. The lucky spin and the music are on
  // when their keys are absent, so reading false for 2 and -1 shows that an odd stored number does
  // not fall back to the default.
  for (const Case& c : cases) {
    s.store().SetInt("Element_Fire1", c.stored);
    s.store().SetInt("LUCKYSPIN1", c.stored);
    s.store().SetInt("SOUNDMUSIC1", c.stored);
    EXPECT_EQ(s.data->GetElementUnlock("Fire"), c.read) << c.stored;
    EXPECT_EQ(s.data->IsFreeLuckySpinAvailable(), c.read) << c.stored;
    EXPECT_EQ(s.settings->GetSoundMusic(), c.read) << c.stored;
  }
  s.data->SetBool("TUTO1", true);
  s.data->SetBool("TUTO2", false);
  EXPECT_EQ(s.store().GetInt("TUTO11"), 1);
  EXPECT_EQ(s.store().GetInt("TUTO21"), 0);
}

TEST(DataManager, QuestStatusesRoundTripAndANumberThatIsNoStatusReadsNotStarted) {
  Stores s;
  // The number stored is the enumerator's own value, so renumbering QuestStatus would change the
  // meaning of progress already saved.
  for (QuestStatus q : {QuestStatus::NotStarted, QuestStatus::InProgress, QuestStatus::Done, QuestStatus::Claimed}) {
    s.data->SetQuestStatus("Q1", q);
    EXPECT_EQ(s.data->GetQuestStatus("Q1"), q);
    EXPECT_EQ(s.store().GetInt("Queststatus_Q11"), static_cast<int>(q));
  }
  s.store().SetInt("Queststatus_Q11", 7);
  // The capture has to exist before the read that warns; starting it after the valid round trips
  // keeps it to the one read under test.
  Log::Capture log;
  EXPECT_EQ(s.data->GetQuestStatus("Q1"), QuestStatus::NotStarted);
  EXPECT_EQ(log.Count(Log::Level::Warning,
                      "DataManager: \"Queststatus_Q11\" holds 7, which is no quest status; read as NotStarted"),
            1);
}

TEST(DataManager, OnSaveIsRaisedOnPauseQuitAndSaveAndEachSyncsTheStore) {
  World world;
  auto* d = world.CreateObject("DataManager")->AddComponent<DataManager>();
  EXPECT_EQ(OVBehaviour::dataManager(), d);
  KeyValueStore& store = world.GetModule<DeviceStorage>().store();
  int raised = 0;
  // Starts as true so that the final check passes only if the listener really ran and saw
  // isQuitting still false.
  bool quittingWhenRaised = true;
  d->onSave.AddListener([&] {
    ++raised;
    quittingWhenRaised = d->isQuitting;
    // The listener writes on each raise, yet the save count below grows by just one per raise:
    // setting a value does not sync by itself.
    d->SetPlayerCoins(raised);  // a last value written by a listener
  });

  d->Save();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(store.stats().saves, 1u);
  world.SetApplicationPaused(true);  // to the background
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(store.stats().saves, 2u);
  world.SetApplicationPaused(false);  // back: nothing
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(store.stats().saves, 2u);
  world.Quit();
  EXPECT_EQ(raised, 3);
  EXPECT_EQ(store.stats().saves, 3u);
  EXPECT_FALSE(quittingWhenRaised);  // onSave comes before isQuitting is set
  // The third raise, during Quit, wrote 3, so a value set by a listener at the very end still
  // reaches the store.
  EXPECT_EQ(store.GetInt("PLAYERCOINS1"), 3);
}

TEST(OVDataManager, SettingsDefaultOnToggleAndKeepTheLanguage) {
  Stores s;
  OVDataManager& o = *s.settings;
  EXPECT_EQ(OVDataManager::instance.Get(), &o);
  EXPECT_TRUE(o.GetSoundEffect());
  EXPECT_TRUE(o.GetSoundMusic());
  EXPECT_TRUE(o.GetVibration());
  EXPECT_EQ(o.GetLanguage(), "EN");
  o.ToggleSoundEffect();
  // Two toggles return to on but leave an explicit 1 under VIBRATION1, where before there was no
  // key and the default applied.
  o.ToggleVibration();
  o.ToggleVibration();
  o.SetSoundMusic(false);
  o.SetLanguage("FR");
  EXPECT_FALSE(o.GetSoundEffect());
  EXPECT_FALSE(o.GetSoundMusic());
  EXPECT_TRUE(o.GetVibration());
  EXPECT_EQ(s.store().GetInt("SOUNDEFFECT1"), 0);
  EXPECT_EQ(s.store().GetInt("SOUNDMUSIC1"), 0);
  EXPECT_EQ(s.store().GetInt("VIBRATION1"), 1);
  EXPECT_EQ(s.store().GetString("LANGUAGE1"), "FR");
  s.store().SetInt("SOUNDEFFECT1", 2);  // reads off; a toggle turns it on
  o.ToggleSoundEffect();
  EXPECT_EQ(s.store().GetInt("SOUNDEFFECT1"), 1);
}

struct Consent {
  bool ads = false;
  int version = 0;
};
// Both conversion functions must stay in the namespace of Consent, because nlohmann::json finds
// them by argument-dependent lookup.
void to_json(nlohmann::json& j, const Consent& c) { j = {{"ads", c.ads}, {"version", c.version}}; }
void from_json(const nlohmann::json& j, Consent& c) {
  // at() throws on a missing key and get_to() on a wrong type; GetObject turns such a failure into
  // the caller's default.
  j.at("ads").get_to(c.ads);
  j.at("version").get_to(c.version);
}

TEST(OVDataManager, ObjectsAreStoredAsJsonAndBadTextGivesTheDefault) {
  Stores s;
  s.settings->SetObject("CONSENT", Consent{true, 3});
  EXPECT_EQ(s.store().GetString("CONSENT1"), R"({"ads":true,"version":3})");
  Consent read = s.settings->GetObject("CONSENT", Consent{});
  EXPECT_TRUE(read.ads);
  EXPECT_EQ(read.version, 3);
  // The 9 differs from the stored 3 and from the member default 0, so it can only come from the
  // default passed in.
  EXPECT_EQ(s.settings->GetObject("NONE", Consent{false, 9}).version, 9);

  Log::Capture log;
  s.store().SetString("CONSENT1", "{not json");
  EXPECT_EQ(s.settings->GetObject("CONSENT", Consent{false, 9}).version, 9);
  // This text parses, but "ads" is a string where a bool is needed and "version" is missing, so
  // the conversion fails rather than the parsing. It warns as well, with a different message,
  // hence two warnings and one "is not JSON".
  s.store().SetString("CONSENT1", R"({"ads":"yes"})");
  EXPECT_EQ(s.settings->GetObject("CONSENT", Consent{false, 9}).version, 9);
  EXPECT_EQ(log.CountLevel(Log::Level::Warning), 2);
  EXPECT_EQ(log.Count("OVDataManager: the object under \"CONSENT1\" is not JSON; using the default"), 1);
}

TEST(DataManager, DeleteAllNeedsForceAndResetProgressKeepsSettingsAndPublisherKeys) {
  Stores s;
  s.data->SetPlayerCoins(10);
  // Without force the call leaves the store as it is.
  s.data->DeleteAll(false);
  EXPECT_EQ(s.data->GetPlayerCoins(), 10);

  s.data->SetItemCount("Co", 4);
  s.store().SetInt("FireballUpgradeLevel", 2);
  s.settings->SetSoundMusic(false);
  s.settings->SetLanguage("FR");
  s.store().SetInt("OV_PLAYER_LAUNCH_COUNT", 12);
  s.settings->SetInt("GDPR_ADS", 1);
  // The three removed keys are PLAYERCOINS1, Item_Co1 and the raw FireballUpgradeLevel, so
  // progress written without the suffix is cleared too.
  EXPECT_EQ(DataManager::ResetProgress(s.store()), 3);
  EXPECT_EQ(s.store().Keys(),
            (std::vector<std::string>{"GDPR_ADS1", "LANGUAGE1", "OV_PLAYER_LAUNCH_COUNT", "SOUNDMUSIC1"}));
  EXPECT_EQ(s.data->GetPlayerCoins(), 0);
  // Music is on by default, so reading off proves that the stored 0 survived the reset.
  EXPECT_FALSE(s.settings->GetSoundMusic());

  // With force everything goes, including the settings and publisher keys that the reset spared.
  s.data->DeleteAll(true);
  EXPECT_EQ(s.store().size(), 0u);
}

}  // namespace
}  // namespace fs
