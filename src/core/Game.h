#pragma once
// Game: the one object that owns the run (registered as GAME): the game state and its menus, the
// loaded map and its zone, and the trash container, parent of every transient object spawned during
// play. It loads maps: removes the previous one, copies the new one from the resource catalogue,
// records the position in the progress store and places the player at the entry portal.
#include <string>

#include "core/OVBehaviour.h"
#include "core/States.h"
#include "platform/runtime/Event.h"
#include "platform/scene/Transform.h"

namespace fs {

class Map;
class MenuHome;
class MenuGame;
class MenuLose;
class MenuWin;
class FullGameController;
class Portal;
class VfxManager;
class WaterTP;

class Game : public OVBehaviour {
 public:
  // ---- designer fields
  Ref<MenuHome> menuHome;
  Ref<MenuGame> menuGame;  // the in-play HUD
  Ref<MenuLose> menuLose;
  Ref<MenuWin> menuWin;
  Ref<FullGameController> fullGameController;
  Ref<WaterTP> waterTP;   // the water plane that catches falls
  std::string forceZone;  // start map override; empty: none
  int forceMap = 0, forcePortal = 0;

  // ---- state
  States currentState = States::None;  // copy of the state, refreshed every frame
  Event<States> onStateChange;
  // Whether the hub button may be used on the map that starts (the HUD's buttons follow it).
  static inline Event<bool> onHubUsable;
  Ref<Transform> trash;  // parent of every transient object; recreated on every map load
  Ref<Map> map;
  Ref<VfxManager> vfxManager;  // the effects service; it registers itself here when it wakes
  std::string currentZone, currentMap, currentPortal;
  bool _onceWater = false;

  // ---- life cycle
  void Awake() override;
  void Start() override;  // the run start
  void Update() override;

  // ---- state
  States state() const { return _state; }
  // Stores a new state, raises onStateChange and switches the menus; the same state does nothing.
  void SetState(States state);
  void Win();   // Playing -> Win
  void Lose();  // Playing -> Lose

  // ---- map loading
  // Whether (zone, mapID) names a map template that can be loaded (nothing is logged).
  bool HasMap(const std::string& zone, int mapID) const;
  // True from a portal trip's start (its interstitial request) until the player stands on the
  // destination: the player takes no damage meanwhile, so no death can hide behind the load.
  bool tripPending() const { return _pendingTrips > 0; }
  // Trips refuse a destination without a template (one error line, nothing changes) and return false.
  bool LoadMap(const std::string& zone, int mapID, int portalID);
  bool LoadMapInter(const std::string& zone, int mapID, int portalID);
  void FirstLoad(const std::string& zone, int mapID, int portalID);
  void ReloadMap();
  void ReloadMapTuto();
  // Replaces the map by the template of (zone, mapID). False, keeping the current map and storing
  // nothing, when there is no such template.
  bool MapData(const std::string& zone, int mapID, int portalID);
  float ExTimerMusic(const std::string& zone) const;
  void ResetPlayerAndClear();
  // Places the player 20 units in front of the portal point, turned like it.
  void SetPlayer(Portal* portalPoint);
  void WaterDamaged();

  // ---- trash container
  // Destroys the current trash container (and everything in it) and makes a new empty "Trash" child.
  void ClearTrash();

 private:
  // The portal point of a portal number on the loaded map: that one, else portal 0, else none.
  Portal* EntryPoint(int portalID) const;
  void PlacePlayer(int portalID);
  void PlacePlayerAt(const Vector3& position, const Quaternion& rotation);
  void SetHubUsable(bool usable);
  void HideStateMenus();
  void PlaySound(const std::string& name, const std::string& category, float volume, float pitch);

  bool RefuseTrip(const std::string& zone, int mapID);

  States _state = States::None;
  int _pendingTrips = 0;  // trips asked for whose player placement has not run yet
};

}  // namespace fs
