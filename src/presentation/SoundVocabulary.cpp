/*
 * Builds the lists of clip names the game expects and compares them with the clips the content
 * holds. The lists join fixed names with names composed from zones, grounds and weapon sets, and
 * drop duplicates while keeping first-seen order. A check registered during static initialization
 * ties it together: it collects the zones from the map folders, builds both lists from them, and
 * adds one problem for each name without a clip. Content without a SoundManager is skipped.
 */
#include "presentation/SoundVocabulary.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/resources/ResourceStore.h"
#include "presentation/SoundManager.h"
#include "presentation/SoundResourcesManager.h"

namespace fs {

namespace {

// These names are matched exactly, including case and suffixes such as "-001". A sound newly
// played by a literal name must be added here, or the check cannot notice that its clip is
// missing.
const char* const kFixedEffects[] = {
    // interface
    "Lose", "Click", "Click2", "BuyUpgrade", "LevelUp", "ButtonBack", "Popup1", "Popup3", "CashRegister", "GetCoin",
    "GetGem", "ChangeWeapon", "GetQuest", "QuestCompleted", "ShurikenWin", "DialogButton", "Talking",
    // environment
    "EnterPortal", "PortalSound1", "PortalSound2", "PortalSound3", "SignComplete", "GetItemMaterial", "OpenChest",
    "BlacksmithSound", "BreakBox", "Explosion1", "Explosion2", "Explosion3", "BurningBramble", "RockExplosion",
    "TingAttack", "UnlockSensei",
    // spells
    "Fireball", "FireAura", "WindAura", "WaterAura", "ThunderAura", "FrostAura", "ThunderCast", "ThunderDash",
    "ThunderDome", "WaterWave", "LootBox", "NoSpell", "SignHand",
    // hits and enemies
    "Damaged1", "Damaged2", "EnemyDeath1", "EnemyDeath2", "EnemyDeath3", "EnemyAttack1", "EnemyAttack2",
    "TingAttack-001",
    // moves
    "NormalJump", "FireJump", "FireDash", "WaterJump", "WaterPropulsion", "TornadoJumpBoost", "JumpTornado1",
    "JumpTornado2", "Stomp", "StompFromHigh", "DeltaplaneOpen", "DeltaplaneClose", "ActivationSlab", "GetXP",
    "HealSound",
    // named loops
    "CampFire", "ThunderBolt", "WindKick", "Tornado", "DeltaplaneLoop"};

const char* const kGrounds[] = {"Concrete", "Wood", "Stone", "Grass", "Sand", "Snow"};

// The linear search keeps the output in first-seen order, so problems are reported in a stable
// order.
void AddUnique(std::vector<std::string>& out, std::string name) {
  if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
}

}  // namespace

const std::vector<std::string>& SoundVocabulary::BaseZones() {
  static const std::vector<std::string> zones = {"Hub", "ImperialRoad", "Forest", "Islands", "Clouds", "IceLands"};
  return zones;
}

std::vector<std::string> SoundVocabulary::Effects(const std::vector<std::string>& zones,
                                                  const std::vector<std::string>& weapons) {
  std::vector<std::string> out;
  for (const char* n : kFixedEffects) AddUnique(out, n);
  // Six grounds with four variants each give 24 names, from "Footstep_Concrete1" to
  // "Footstep_Snow4".
  for (const char* g : kGrounds)
    for (int i = 1; i <= 4; ++i) AddUnique(out, std::string("Footstep_") + g + std::to_string(i));
  // The fist's set is always needed: the wind kick plays its hits and the lock button its last woosh.
  std::vector<std::string> sets = weapons;
  // A caller may list "Fist" as well: its names are then built twice and AddUnique drops the
  // second set.
  sets.insert(sets.begin(), "Fist");
  for (const std::string& w : sets) {
    if (w == "Spike") continue;
    for (int i = 1; i <= 4; ++i) {
      // For "Fist" the loop yields "Fist1", "FistWoosh1" and so on up to "Fist4", "FistWoosh4".
      AddUnique(out, w + std::to_string(i));
      AddUnique(out, w + "Woosh" + std::to_string(i));
    }
  }
  for (const std::string& z : zones) AddUnique(out, "Ambiance" + z);
  return out;
}

std::vector<std::string> SoundVocabulary::Musics(const std::vector<std::string>& zones) {
  std::vector<std::string> out;
  for (const std::string& z : zones) AddUnique(out, z + "Music");
  for (int i = 1; i <= 3; ++i) AddUnique(out, "FightMusic" + std::to_string(i));
  AddUnique(out, "BossMusic");
  return out;
}

// Starts from the base zones, so they are expected to have clips even when no map folder exists
// for them. Several maps of one zone add it once.
std::vector<std::string> SoundVocabulary::ZonesOf(const ResourceStore& store) {
  std::vector<std::string> zones = BaseZones();
  for (const std::string& path : store.ListPaths("Maps")) {
    // "Maps/<zone>/Map<n>"
    size_t a = path.find('/');
    // Without a first slash the second search is skipped, because npos + 1 wraps to 0 and would
    // search from the start again.
    size_t b = a == std::string::npos ? a : path.find('/', a + 1);
    // For "Maps/Cave/Map1", a is 4 and b is 8, hence substr(5, 4) gives "Cave"... a path with a
    // single slash names no zone folder and is passed over.
    if (b != std::string::npos) AddUnique(zones, path.substr(a + 1, b - a - 1));
  }
  return zones;
}

namespace {

void CheckFolder(ResourceStore& store, Problems& problems, const std::string& folder,
                 const std::vector<std::string>& names) {
  std::vector<std::string> have;
  // Clips are compared by their own name, not by file name; the path in the problem is where the
  // clip would be expected. Loading the folder once up front avoids a load per name.
  for (AudioClip* c : store.LoadAll<AudioClip>(folder)) have.push_back(c->name());
  for (const std::string& n : names)
    if (std::find(have.begin(), have.end(), n) == have.end())
      problems.Add({folder + "/" + n + ".json", 0, "SoundManager",
                    "the game plays the sound \"" + n + "\" but \"" + folder + "\" has no clip of that name"});
}

// The content checker learns the sound vocabulary: in content with the sound service, every clip the
// code asks for must exist.
[[maybe_unused]] const bool kCheckRegistered = [] {
  ResourceStore::AddCheck("sounds", [](ResourceStore& store, Problems& problems) {
    // Only content that has the sound service plays these names.
    if (store.LoadAll<SoundManager>("").empty()) return;
    // A new map folder is enough to extend both lists: "Maps/Cave/Map1" makes the check ask for
    // "AmbianceCave" and "CaveMusic".
    std::vector<std::string> zones = SoundVocabulary::ZonesOf(store);
    CheckFolder(store, problems, SoundResourcesManager::kEffectsFolder, SoundVocabulary::Effects(zones, {}));
    CheckFolder(store, problems, SoundResourcesManager::kMusicsFolder, SoundVocabulary::Musics(zones));
  });
  return true;
}();

}  // namespace

}  // namespace fs
