/*
 * Runs a vortex from its setup, through its lock, to the trip. Start gathers the guards, sets the
 * look and applies a stored unlock; later notifications and guard deaths can open the portal
 * through the same Unlock step. A player body touching the trigger reaches Enter, which refuses a
 * destination without a map, then gives the trip to the chapter screen, the reward screen or the
 * game's map loading. portalType drives both look and route, while once and _isLocked gate the
 * trigger.
 */
#include "core/Portal.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/Game.h"
#include "core/GameSound.h"
#include "core/Map.h"
#include "core/MapEnemy.h"
#include "core/MenuGame.h"
#include "core/MenuRewardPortal.h"
#include "core/Player.h"
#include "platform/physics/Collider.h"
#include "platform/publisher/OVManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace fs {

FS_COMPONENT(Portal) {
  type.Base<OVBehaviour>()
      .Field("zone", &Portal::zone)
      .Field("nextMap", &Portal::nextMap)
      .Field("portalID", &Portal::portalID)
      .Field("portalType", &Portal::portalType)
      .Field("unlockType", &Portal::unlockType)
      .Field("textToUnlock", &Portal::textToUnlock)
      .Field("portalMesh", &Portal::portalMesh)
      .Field("cubeMesh", &Portal::cubeMesh)
      .Field("nextMat", &Portal::nextMat)
      .Field("prevMat", &Portal::prevMat)
      .Field("lockMat", &Portal::lockMat)
      .Field("previousUI", &Portal::previousUI)
      .Field("nextUI", &Portal::nextUI)
      .Field("optionalUI", &Portal::optionalUI)
      .Field("lockedUI", &Portal::lockedUI)
      .Field("enemies", &Portal::enemies)
      .Field("guardAnchors", &Portal::guardAnchors)
      .Operation("Unlock", &Portal::Unlock);
}

namespace {

constexpr float kEntryHeal = 25.f;
constexpr float kTextUnlockDelay = 0.1f;

void Show(const Ref<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

// Tests one bit, so it is true for combined types as well: Locked with Next is 10, and both flags
// answer true.
bool Portal::Has(PortalType flag) const { return (static_cast<int>(portalType) & static_cast<int>(flag)) != 0; }

// The parts are joined directly: zone "Forest", map "3" and index 0 give "Forest30". The index is
// the portal's place in the map's portalsPoints, so reordering that list moves stored unlocks to
// other portals. It is -1 when there is no map or the map does not list this portal.
std::string Portal::UnlockKey() const {
  const Game* g = game();
  const Map* m = g ? g->map.Get() : nullptr;
  int index = -1;
  if (m)
    for (size_t i = 0; i < m->portalsPoints.size(); ++i)
      if (m->portalsPoints[i].Get() == this) index = static_cast<int>(i);
  // The map's number in its path ("Maps/<zone>/Map<N>"), not the designer's mapID: stored unlocks
  // are keyed by where the map is.
  return (g ? g->currentZone + g->currentMap : std::string()) + std::to_string(index);
}

void Portal::Start() {
  // An enemy listed by hand or found under two anchors is added once; a duplicate would be counted
  // twice in the "enemies left" hint.
  for (const Ref<GameObject>& anchor : guardAnchors)
    if (GameObject* a = anchor.Get())
      for (MapEnemy* e : a->GetComponentsInChildren<MapEnemy>(true))
        if (std::none_of(enemies.begin(), enemies.end(), [e](const Ref<MapEnemy>& r) { return r.Get() == e; }))
          enemies.emplace_back(e);
  SetPortalAppearance();
  if (DataManager* data = dataManager())
    if (data->GetDataUnlock(UnlockKey())) Unlock();
  InvokeCallback(kTextUnlockDelay, [this] { TextUnlock(); });
}

void Portal::SetPortalAppearance() {
  // All signs go off first because Unlock runs this again, and the lock sign would otherwise stay
  // up beside the new one.
  for (auto* sign : {&previousUI, &nextUI, &optionalUI, &lockedUI}) Show(*sign, false);
  // The unlock hint stands above a locked portal only.
  if (Text* hint = textToUnlock.Get()) hint->gameObject().SetActive(Has(PortalType::Locked));
  // Locked wins over every other flag, and the early return keeps the destination's signs hidden.
  // This only raises _isLocked; Unlock is what lowers it.
  if (Has(PortalType::Locked)) {
    SetVortexColor(lockMat);
    Show(lockedUI, true);
    _isLocked = true;
    return;
  }
  // The checks are not exclusive. A portal with both Previous and Next shows both signs and ends
  // with nextMat, since the later call repaints the vortex.
  if (Has(PortalType::Previous)) SetVortexColor(prevMat), Show(previousUI, true);
  if (Has(PortalType::Next)) SetVortexColor(nextMat), Show(nextUI, true);
  if (Has(PortalType::Optional)) SetVortexColor(nextMat), Show(optionalUI, true);
  if (Has(PortalType::ZonePortal)) SetVortexColor(nextMat), Show(nextUI, true);
}

void Portal::SetVortexColor(const Material& material) {
  MeshRenderer* vortex = portalMesh.Get();
  if (!vortex) return;
  if (vortex->materials.empty())
    vortex->materials.push_back(material);
  else
    vortex->materials.front() = material;
  // The frame takes a copy of the vortex's whole material list, not just the first slot that was
  // replaced.
  if (MeshRenderer* frame = cubeMesh.Get()) frame->materials = vortex->materials;
}

void Portal::Unlock() {
  // Clears only the Locked bit and keeps the kind of portal: Locked with Next is 10, and 10 & ~8
  // leaves 2, which is Next. The look below depends on this being done first.
  portalType = static_cast<PortalType>(static_cast<int>(portalType) & ~static_cast<int>(PortalType::Locked));
  if (DataManager* data = dataManager()) data->SetDataUnlock(UnlockKey());
  SetPortalAppearance();
  _isLocked = false;
}

void Portal::CheckUnlock(UnlockType notification) {
  if (notification == unlockType) Unlock();
}

void Portal::TextUnlock() {
  Text* text = textToUnlock.Get();
  if (!text) return;
  switch (unlockType) {
    case UnlockType::ZoneCleared: text->SetText("Clear previous zone !"); break;
    case UnlockType::Button: text->SetText("Find the button !"); break;
    case UnlockType::EnemiesCleared: {
      int alive = 0;
      // Adds 1 for a living guard and 0 otherwise; an empty reference also adds 0.
      for (const Ref<MapEnemy>& e : enemies) alive += e && e->CountsAsAlive();
      text->SetText(std::to_string(alive) + " enemies left");
      break;
    }
    default: break;
  }
}

// The hint is refreshed first so that it shows the new count even when a living guard ends the
// check early. An empty guard list passes as cleared, but only an EnemiesCleared portal opens
// here.
void Portal::CheckEnemiesCleared() {
  TextUnlock();
  for (const Ref<MapEnemy>& e : enemies)
    if (e && e->CountsAsAlive()) return;
  if (unlockType == UnlockType::EnemiesCleared) Unlock();
}

void Portal::DataWin() {
  // An exact comparison, not Has: a combined type such as Next with Optional (6) counts no level,
  // nor does a way back or a zone portal.
  if (portalType != PortalType::Next && portalType != PortalType::Optional) return;
  OVManager* ov = ovManager();
  if (ov) ov->GameFinished(true, 0);
  DataManager* data = dataManager();
  // The finished level is reported before the progress moves on, and the start is then reported
  // with the number NextLevel returns.
  int level = data ? data->NextLevel() : 0;
  if (ov) ov->GameStarted(level);
}

void Portal::OnTriggerEnter(Collider& other) {
  // The player's body: not its detection volume (a trigger), which reaches far around it.
  if (other.isTrigger() || !other.gameObject().GetComponentInParent<Player>(true)) return;
  if (once || _isLocked) return;
  Enter();
}

void Portal::Enter() {
  Game* g = game();
  if (g && !g->HasMap(zone, nextMap)) {
    // Bad portal data: the player stays, the portal is not spent and no level is counted.
    Log::Error("portal '" + gameObject().name() + "' leads to zone '" + zone + "' map " + std::to_string(nextMap) +
               ", which has no map template; the trip is refused");
    return;
  }
  // Set only once the destination is known to exist, so a refused trip leaves the portal usable,
  // and before any win is counted, so a second touch cannot count it again.
  once = true;
  DataWin();
  OVManager* ov = ovManager();
  if (GameSound* sound = GameSound::Of(ov))
    sound->PlayOneAudioSource("Environment", "PortalSound" + std::to_string(Random::Range(1, 4)), 0.75f, 1.f, false);
  Player* p = player();
  if (portalType == PortalType::ZonePortal) {
    if (p) p->GetHeal(kEntryHeal);
    if (ov) {
      if (zone == "Forest") ov->CustomEvent(11, 1);
      if (zone == "Islands") ov->CustomEvent(12, 1);
      if (zone == "Clouds") ov->CustomEvent(13, 1);
    }
    LaunchChapter();
    return;
  }
  // Loot worth doubling: the reward-portal screen takes the trip.
  MenuGame* hud = g ? g->menuGame.Get() : nullptr;
  // When the reward screen accepts, this method stops before the heal and the map load; both
  // happen here only if it declines or does not exist.
  if (MenuRewardPortal* reward = hud ? hud->menuReward.Get() : nullptr)
    if (reward->CheckLaunch(zone, nextMap, portalID, portalType)) return;
  if (p) p->GetHeal(kEntryHeal);
  if (!g) return;
  if (portalType == PortalType::Previous)
    g->LoadMap(zone, nextMap, portalID);
  else
    g->LoadMapInter(zone, nextMap, portalID);
}

void Portal::LaunchChapter() {
  // An unset callback and one that returns false are treated alike: the trip goes on at once
  // through LoadMapInter.
  if (openChapter && openChapter(*this)) return;
  Log::Warning(name() + ": no chapter screen for zone portal to '" + zone + "'; travelling at once");
  if (Game* g = game()) g->LoadMapInter(zone, nextMap, portalID);
}

}  // namespace fs
