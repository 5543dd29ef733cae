/*
 * Lists by hand the names that code asks a VfxManager catalogue for, and reports the ones a
 * scene's catalogue lacks. Names merges the effect, pickup and template lists with a scene's drop
 * items; Check then compares the merged list, and the sprite list, with one VfxManager. The static
 * initialiser at the end registers a check with ResourceStore that loads each scene and calls
 * Check for the services found in it. The fixed lists are function-local statics, built at the
 * first call and handed out by reference after that.
 */
#include "presentation/EffectVocabulary.h"

#include <algorithm>

#include "core/ResourcesManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "presentation/VfxManager.h"

namespace fs {

namespace {

// Keeps the order of first appearance and drops empty names, so a drop table row without an item
// adds nothing.
void AddUnique(std::vector<std::string>& out, const std::string& name) {
  if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
}

// The materials a player can hold; each has a pickup, an icon and a preview.
const std::vector<std::string>& Materials() {
  static const std::vector<std::string> names = {"Copper", "Iron", "Gold", "Gear", "Herb", "Meat", "Mushroom", "Wire"};
  return names;
}

}  // namespace

const std::vector<std::string>& EffectVocabulary::Effects() {
  static const std::vector<std::string> names = {
      // hits and spells
      "PunchHit", "ThunderStrike", "MagicExplosion", "Poof", "FrostSpawn", "StunStar", "SpikyExplosion",
      "DirtExplosion",
      // element auras
      "FireAura", "WindAura", "WaterAura", "ThunderAura", "FrostAura",
      // jumps and moves
      "GroundStomp", "SimpleGeyser", "IceMuzzle", "TornadoJump", "WaterSpray", "PoofSpawn", "WaterSplash",
      // rewards
      "TextCollect", "LevelUpExplo", "PickCoin", "DiamondPick", "PickUpLoot", "CoinBlast", "SpawnShuriken",
      // element slabs
      "WaterFlat", "TornadoLoop", "FireTorch", "NovaFire"};
  return names;
}

const std::vector<std::string>& EffectVocabulary::Pickups() {
  // The lambda runs once, at the first call: six fixed names, then the eight materials, 14 in all.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"OrbXP", "OrbHeal", "MiniCoin", "MediumCoin", "BigCoin", "Diamond"};
    for (const std::string& m : Materials()) n.push_back(m);
    return n;
  }();
  return names;
}

const std::vector<std::string>& EffectVocabulary::Templates() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {VfxManager::kFloatingGuiName, "GoldChest"};
    // Gives "Preview_Copper", "Preview_Iron" and so on, so a new material also needs a preview
    // template and a pickup of its bare name in the catalogue.
    for (const std::string& m : Materials()) n.push_back("Preview_" + m);
    n.push_back("Preview_Special");
    return n;
  }();
  return names;
}

const std::vector<std::string>& EffectVocabulary::Sprites() {
  // "None" is checked like the others, so a catalogue needs a sprite entry of that name too.
  static const std::vector<std::string> names = {"None",     "Copper", "Iron", "Gold",    "Gear", "Wire",
                                                 "Mushroom", "Meat",   "Herb", "Special", "Coin", "Gem"};
  return names;
}

std::vector<std::string> EffectVocabulary::Names(const std::vector<std::string>& drops) {
  // The order here is the order in which Check reports problems. A drop item "Iron" is already
  // there from Pickups, so it is kept, and reported, once.
  std::vector<std::string> out;
  for (const std::string& n : Effects()) AddUnique(out, n);
  for (const std::string& n : Pickups()) AddUnique(out, n);
  for (const std::string& n : drops) AddUnique(out, n);
  for (const std::string& n : Templates()) AddUnique(out, n);
  return out;
}

bool EffectVocabulary::NeedsEmitter(const std::string& name) {
  // The collect text is a label, and the flying star's first child is its model.
  if (name == "TextCollect" || name == "SpawnShuriken") return false;
  // Names outside Effects (pickups, previews, drop items) get false, so Check asks only that their
  // template loads.
  const std::vector<std::string>& e = Effects();
  return std::find(e.begin(), e.end(), name) != e.end();
}

void EffectVocabulary::Check(const VfxManager& vfx, const std::vector<std::string>& drops, const std::string& file,
                             Problems& problems) {
  const std::string where = vfx.gameObject().name() + "/VfxManager";
  for (const std::string& name : Names(drops)) {
    // The first entry of that name decides; a later one with the same name is not looked at.
    auto entry =
        std::find_if(vfx.prefabs.begin(), vfx.prefabs.end(), [&](const Dictionary& d) { return d.name == name; });
    if (entry == vfx.prefabs.end()) {
      problems.Add({file, 0, where + ".prefabs",
                    "the game spawns \"" + name + "\" but the catalogue has no entry of that name"});
      continue;
    }
    const GameObject* t = entry->template_.Get();
    if (!t) {
      problems.Add({file, 0, where + ".prefabs",
                    "the entry \"" + name + "\" has no template ('" + entry->template_.path() + "' did not load)"});
      // Without a template there is nothing to search for an emitter, so each name yields at most
      // one problem.
      continue;
    }
    if (!NeedsEmitter(name)) continue;
    const Transform& root = t->transform();
    // A particle system on the second child or deeper does not count. The childCount test keeps
    // GetChild(0) from being asked of a root without children.
    bool emitter = t->GetComponent<ParticleSystem>() ||
                   (root.childCount() > 0 && root.GetChild(0)->gameObject().GetComponent<ParticleSystem>());
    if (!emitter)
      problems.Add({file, 0, where + ".prefabs",
                    "the effect \"" + name + "\" ('" + entry->template_.path() +
                        "') has no particle system on its root or first child, so callers cannot time it"});
  }
  // Only the presence of the name is tested here, not the sprite behind it.
  for (const std::string& name : Sprites())
    if (std::none_of(vfx.sprites.begin(), vfx.sprites.end(), [&](const SpriteDictionary& d) { return d.name == name; }))
      problems.Add({file, 0, where + ".sprites",
                    "the interface shows the icon \"" + name + "\" but the catalogue has no sprite of that name"});
}

namespace {

// The content checker learns the effect names: every scene with the effects service must name every
// template and sprite the code asks for. Drop tables of the same scene add their items.
[[maybe_unused]] const bool kCheckRegistered = [] {
  ResourceStore::AddCheck("effects", [](ResourceStore& store, Problems& problems) {
    for (const std::string& path : store.ListPaths("Scenes")) {
      // The world lives for one pass of the loop, so the pointers collected from its objects must
      // not be kept beyond it.
      World copy{World::Dormant{}};
      std::vector<GameObject*> roots = store.LoadScene(copy, path);
      std::vector<VfxManager*> services;
      std::vector<std::string> drops;
      // Drops are collected from all roots before the first Check, because a service may sit under
      // an earlier root than the drop table it has to cover.
      for (GameObject* r : roots) {
        for (VfxManager* v : r->GetComponentsInChildren<VfxManager>(true)) services.push_back(v);
        for (ResourcesManager* m : r->GetComponentsInChildren<ResourcesManager>(true))
          for (const Drop& d : m->drops) AddUnique(drops, d.item);
      }
      for (VfxManager* v : services) EffectVocabulary::Check(*v, drops, path + ".json", problems);
    }
  });
  // The value is never read; the constant exists so that its initialiser runs AddCheck.
  return true;
}();

}  // namespace

}  // namespace fs
