/*
 * Runs the game state, swaps maps and puts the player on them. A trip goes from LoadMapInter
 * through an interstitial to LoadMap, which starts the screen wipe; 0.25 s later its callback
 * clears the trash, resets the player, lets MapData replace the map and store the position, and
 * places the player at the entry portal. FirstLoad takes a shorter path to a fixed start position.
 * MapData ends by going through Home to Playing, so the menus and publisher calls in SetState
 * follow a load. Work that waits on an interstitial checks the object's handle before it touches
 * members.
 */
#include "core/Game.h"

#include <filesystem>

#include "core/DataManager.h"
#include "core/GameSound.h"
#include "core/HubManager.h"
#include "core/LabelManager.h"
#include "core/Map.h"
#include "core/MenuGame.h"
#include "core/MenuHome.h"
#include "core/MenuLose.h"
#include "core/MenuWin.h"
#include "core/Player.h"
#include "core/Portal.h"
#include "core/ResourcesManager.h"
#include "core/WaterTP.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/World.h"
#include "platform/storage/KeyValueStore.h"

namespace fs {

FS_COMPONENT(Game) {
  type.Base<OVBehaviour>()
      .Field("menuHome", &Game::menuHome)
      .Field("menuGame", &Game::menuGame)
      .Field("menuLose", &Game::menuLose)
      .Field("menuWin", &Game::menuWin)
      .Field("fullGameController", &Game::fullGameController)
      .Field("waterTP", &Game::waterTP)
      .Field("forceZone", &Game::forceZone)
      .Field("forceMap", &Game::forceMap)
      .Field("forcePortal", &Game::forcePortal)
      .Operation("Win", &Game::Win)
      .Operation("Lose", &Game::Lose);
}

namespace {

// Has to match the covering time of LabelManager's radial wipe, also 0.25 s: a shorter wait would
// show the old map being swapped out.
constexpr float kWipeSeconds = 0.25f;       // the screen is covered this long after a wipe starts
constexpr float kPortalStepOut = 20.f;      // the player arrives this far in front of a portal point
const Vector3 kFreshStart{0.f, 0.f, 15.f};  // where a fresh install starts
const char* const kFreshZone = "ImperialRoad";

bool HubButtonAllowed(const std::string& zone) { return zone != "Hub" && zone != "ImperialRoad"; }

}  // namespace

// ---- life cycle

void Game::Awake() {
  OVBehaviour::Awake();
  SetGame(this);
}

void Game::Start() {
  SetState(States::Home);
  ReloadMap();
  if (DataManager* data = dataManager()) {
    // MapData runs only after the wipe, so until then these strings hold the stored position.
    currentZone = data->GetCurrentZone();
    currentMap = std::to_string(data->GetCurrentMap());
    currentPortal = std::to_string(data->GetCurrentPortal());
  }
}

void Game::Update() { currentState = _state; }

// ---- state

void Game::SetState(States s) {
  // Repeating a state raises no event and reports nothing, so a second Win in a row cannot advance
  // the level again.
  if (s == _state) return;
  _state = s;
  onStateChange.Invoke(s);
  OVManager* ov = ovManager();
  DataManager* data = dataManager();
  switch (s) {
    case States::Home:
      HideStateMenus();
      if (menuHome) menuHome->Display();
      break;
    case States::Playing:
      if (ov) ov->GameStarted(data ? data->GetLevel() : DataManager::DEFAULT_LEVEL);
      HideStateMenus();
      if (menuGame) menuGame->Display();
      break;
    case States::Lose:
      if (ov) ov->GameFinished(false, 0);
      HideStateMenus();
      if (menuLose) menuLose->Display();
      break;
    case States::Win:
      if (ov) ov->GameFinished(true, 0);
      // The next GameStarted carries the new level: after a win on level 4 it reports 5.
      if (data) data->NextLevel();
      HideStateMenus();
      if (menuWin) menuWin->Display();
      break;
    case States::None: break;
  }
}

void Game::HideStateMenus() {
  // The HUD stays under the lose and win screens.
  if (menuHome) menuHome->Hide();
  if (menuLose) menuLose->Hide();
  if (menuWin) menuWin->Hide();
}

void Game::Win() {
  if (_state == States::Playing) SetState(States::Win);
}

void Game::Lose() {
  if (_state != States::Playing) return;
  if (Player* p = player()) p->SetCanMove(false);
  PlaySound("Lose", "UI", 1.f, 1.f);
  SetState(States::Lose);
}

// ---- map loading

bool Game::HasMap(const std::string& zone, int mapID) const {
  ResourcesManager* rm = resourcesManager();
  if (!rm || !ResourcesManager::PlainZone(zone)) return false;
  ResourceStore* store = ResourceStore::Current();
  // Zone "Hub" with map 2 gives PATH_MAP + "Hub/Map2", looked up as a .json file under the store's
  // root; the catalogue is asked for the template only when that file exists.
  std::string path = ResourcesManager::PATH_MAP + zone + "/Map" + std::to_string(mapID);
  std::error_code ec;  // a name the file system refuses (too long) is no map, not an error that ends the game
  return store && std::filesystem::exists(std::filesystem::path(store->root()) / (path + ".json"), ec) &&
         rm->GetCasualMap(zone, mapID) != nullptr;
}

bool Game::RefuseTrip(const std::string& zone, int mapID) {
  Log::Error("no map template for zone '" + Log::Shorten(zone) + "' map " + std::to_string(mapID) +
             "; the trip is refused");
  // FirstLoad cannot come back here: it goes straight to MapData, which just returns false without
  // a template, so a missing start map ends the attempt instead of looping.
  if (!map) FirstLoad(kFreshZone, 0, 0);  // nothing loaded yet: start as on a fresh install
  return false;
}

bool Game::LoadMap(const std::string& zone, int mapID, int portalID) {
  // The destination first: a trip that cannot happen changes nothing (player, hub button, wipe).
  if (!HasMap(zone, mapID)) return RefuseTrip(zone, mapID);
  SetHubUsable(HubButtonAllowed(zone));
  if (GameSound* sound = GameSound::Of(ovManager())) sound->PrepareZone(zone);
  if (LabelManager* labels = LabelManager::Instance.Get()) labels->RadialLoad();
  // A count, not a flag, because trips can overlap: tripPending stays true until the last one's
  // callback has run.
  ++_pendingTrips;
  InvokeCallback(kWipeSeconds, [this, zone, mapID, portalID] {
    // Dropped before the checks, so a trip refused here does not stay pending and keep the player
    // immune to damage.
    --_pendingTrips;
    if (!HasMap(zone, mapID)) {
      RefuseTrip(zone, mapID);
      return;
    }
    ResetPlayerAndClear();
    if (!MapData(zone, mapID, portalID)) return;
    PlacePlayer(portalID);
    PlaySound("EnterPortal", "Environment", 0.25f, 1.5f);
  });
  return true;
}

bool Game::LoadMapInter(const std::string& zone, int mapID, int portalID) {
  if (!HasMap(zone, mapID)) return RefuseTrip(zone, mapID);
  OVManager* ov = ovManager();
  if (!ov) return LoadMap(zone, mapID, portalID);
  // Counted while the interstitial plays, so the trip is pending from the portal on.
  ++_pendingTrips;
  ov->RequestInterstitial([this, handle = handle(), zone, mapID, portalID] {
    if (!Object::Resolve(handle)) return;
    // LoadMap counts the trip again within this same call: for a single trip the count goes 1, 0,
    // 1, then 0 when the wipe callback runs.
    --_pendingTrips;
    LoadMap(zone, mapID, portalID);
  });
  return true;
}

void Game::FirstLoad(const std::string& zone, int mapID, int portalID) {
  SetHubUsable(false);
  if (GameSound* sound = GameSound::Of(ovManager())) sound->PrepareZone(zone);
  InvokeCallback(kWipeSeconds, [this, zone, mapID, portalID] {
    ResetPlayerAndClear();
    if (!MapData(zone, mapID, portalID)) return;
    PlacePlayerAt(kFreshStart, Math::Identity());
  });
}

void Game::ReloadMap() {
  DataManager* data = dataManager();
  std::string stored = data ? data->GetCurrentZone() : std::string();
  // The forced start map wins over the stored one. In the last branch data is non-null, since a
  // missing store leaves stored empty.
  if (!forceZone.empty())
    LoadMapInter(forceZone, forceMap, forcePortal);
  else if (stored.empty())
    FirstLoad(kFreshZone, 0, 0);
  else
    LoadMapInter(stored, data->GetCurrentMap(), data->GetCurrentPortal());
  // The loads above clear the trash only after the wipe delay; this call provides a container for
  // the time until then.
  ClearTrash();
}

void Game::ReloadMapTuto() {
  DataManager* data = dataManager();
  if (!data) return;
  std::string zone = data->GetCurrentZone();
  LoadMap(zone, data->GetCurrentMap(), data->GetCurrentPortal());
  if (zone == kFreshZone) {
    SetState(States::Home);
    SetState(States::Playing);
  }
}

bool Game::MapData(const std::string& zone, int mapID, int portalID) {
  // Read before currentZone and map change below: ExTimerMusic compares the new zone with the old
  // one and takes the time from the old map.
  float musicStart = ExTimerMusic(zone);
  ResourcesManager* rm = resourcesManager();
  Map* templateMap = rm ? rm->GetCasualMap(zone, mapID) : nullptr;
  if (!templateMap) {
    // Stored data or content may name a map that does not exist: keep what is loaded, store nothing.
    Log::Error("no map template for zone '" + Log::Shorten(zone) + "' map " + std::to_string(mapID) +
               "; the current map stays");
    return false;
  }
  currentZone = zone;
  currentMap = std::to_string(mapID);
  currentPortal = std::to_string(portalID);
  if (DataManager* data = dataManager()) {
    data->SetCurrentPosition(zone, mapID, portalID);
    // Every map load checkpoints the store (beside the game: its syncs take ~10 ms), so the log
    // never grows over a session.
    data->store().SaveInBackground();
  }
  if (Map* old = map.Get()) world().Destroy(&old->gameObject());
  Map* loaded = world().Instantiate(*templateMap, &transform());
  map = loaded;
  if (loaded) loaded->timerMusicBackground = musicStart;
  // Through Home to Playing: the publisher notice and the HUD come with every load.
  SetState(States::Home);
  // Home has to come between: SetState ignores the state it already has, so going from Playing to
  // Playing would report no start.
  SetState(States::Playing);
  return true;
}

float Game::ExTimerMusic(const std::string& zone) const {
  const Map* m = map.Get();
  // Staying in the zone carries the music on, so 42 s in stays 42; another zone or no map starts
  // at 0. With fightMusic set, the time kept on the map is used instead of the current track's.
  if (!m || currentZone != zone) return 0.f;
  if (m->fightMusic) return m->timerMusicBackground;
  GameSound* sound = GameSound::Of(ovManager());
  return sound ? sound->GetMusicTime() : 0.f;
}

void Game::ResetPlayerAndClear() {
  ClearTrash();
  if (Player* p = player()) p->ResetForMap();
}

Portal* Game::EntryPoint(int portalID) const {
  const Map* m = map.Get();
  if (!m) return nullptr;
  // With three points, portal 5 falls back to portal 0 with a warning; an empty list or an unset
  // point 0 gives null, and PlacePlayer then uses kFreshStart.
  if (portalID >= 0 && static_cast<size_t>(portalID) < m->portalsPoints.size() &&
      m->portalsPoints[static_cast<size_t>(portalID)])
    return m->portalsPoints[static_cast<size_t>(portalID)].Get();
  Portal* first = !m->portalsPoints.empty() ? m->portalsPoints[0].Get() : nullptr;
  Log::Warning("map '" + m->name() + "' has no portal " + std::to_string(portalID) +
               (first ? "; the player enters at portal 0" : "; the player enters at the start position"));
  return first;
}

void Game::PlacePlayer(int portalID) {
  if (Portal* p = EntryPoint(portalID))
    SetPlayer(p);
  else
    PlacePlayerAt(kFreshStart, Math::Identity());
}

void Game::SetPlayer(Portal* portalPoint) {
  if (!portalPoint) return;
  const Transform& t = portalPoint->transform();
  PlacePlayerAt(t.position() + t.forward() * kPortalStepOut, t.rotation());
}

void Game::PlacePlayerAt(const Vector3& position, const Quaternion& rotation) {
  Player* p = player();
  if (!p) return;
  p->PlaceAt(position, rotation);
  p->SetCanMove(true);
  // Full control, whatever took it away: a ride or a conversation cut short by a reload or a death
  // must not leave the player frozen.
  p->RegainControl();
}

void Game::WaterDamaged() {
  // Latched until the placement below has run, so repeated water contacts during the interstitial
  // and the wipe start no second recovery.
  if (_onceWater) return;
  _onceWater = true;
  auto recover = [this, handle = handle()] {
    if (!Object::Resolve(handle)) return;
    if (LabelManager* labels = LabelManager::Instance.Get()) labels->RadialLoad();
    InvokeCallback(kWipeSeconds, [this] {
      DataManager* data = dataManager();
      // MapData stores the portal of each load, so the player returns to the last entry point; the
      // map is not reloaded.
      PlacePlayer(data ? data->GetCurrentPortal() : 0);
      _onceWater = false;
    });
  };
  if (OVManager* ov = ovManager())
    ov->RequestInterstitial(recover);
  else
    recover();
}

void Game::SetHubUsable(bool usable) { onHubUsable.Invoke(usable); }

void Game::PlaySound(const std::string& name, const std::string& category, float volume, float pitch) {
  if (GameSound* sound = GameSound::Of(ovManager())) sound->PlayOneAudioSource(category, name, volume, pitch, false);
}

// ---- trash container

void Game::ClearTrash() {
  if (trash) world().Destroy(&trash->gameObject());
  GameObject* t = world().CreateObject("Trash", &transform());
  // Null when the object could not be created, so users of trash have to check it.
  trash = t ? &t->transform() : nullptr;
}

}  // namespace fs
