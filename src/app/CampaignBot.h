#pragma once
// CampaignBot: plays the whole game from a fresh install to the win screen with a player's inputs.
// It is the explorer (fights, loot, chests, slabs, quests, badges, menus) with a goal: a small plan
// per map says what a player of the game knows (which portal leads on, which way to walk round a
// lake, which hub portal opens the next chapter: the first whose zone's badge element is not held
// yet). It counts deaths, and stops the run at the win screen; with no progress (no new map, kill,
// pickup, slab, chest, badge or purchase) for a while it logs "[BOT] campaign: stuck on <map>: <why>"
// and stops with a non-zero exit code. Like the explorer it reads only the game's visible state.
#include <string>
#include <vector>

#include "app/ExplorerBot.h"

namespace fs {

class CampaignBot : public ExplorerBot {
 public:
  // A map's plan: the portal that leads on (-1: the explorer's own choice) and points to walk
  // through first, in order (world positions on the floor).
  struct MapPlan {
    const char* map;  // "Zone/number"
    int portal;
    std::vector<Vector3> way;
  };
  static const std::vector<MapPlan>& Plans();

  struct Progress {
    int deaths = 0;
    int missions = 0;  // missions complete, as the hub's chapter stars show them
    int purchases = 0;
    bool won = false;
    bool stuck = false;
    std::string stuckWhy;
    double seconds = 0;  // game time when it won or gave up (or at the last frame)
  };

  explicit CampaignBot(World& world);

  const Progress& progress() const { return _progress; }
  std::string Summary() const override;
  int exitCode() const override { return _progress.stuck || !_progress.won ? 1 : 0; }

  static constexpr float kStuckAfter = 240.f;  // game seconds without progress before it gives up
  static constexpr int kDeathsAfter = 12;      // deaths in a row with no new map or badge before it gives up

 protected:
  Portal* ChooseTarget() const override;
  bool MayHeadFor(const Portal& portal) const override;
  bool Plan(const Vector3& playerPosition, float dt) override;
  void Watch(float dt) override;
  bool LeftAlone(const Enemy& nearest, float distance) override;
  bool Ignores(const Enemy& enemy) const override;
  bool Busy(const Vector3& playerPosition, float dt) override;
  bool ClosesScreens() const override { return false; }  // the bag: shopped in, or closed by Busy

 private:
  const MapPlan* CurrentPlan() const;
  int HubPortal() const;  // the zone portal of the next chapter
  void GiveUp(const std::string& why);
  bool Hunt(const Vector3& playerPosition);
  Portal* PlanPortal()
      const;  // the plan's portal on the loaded map  // walks to the nearest guard of the locked way on
  // At the hub, once a visit: talents in the inventory (gems), then spell levels at the spell maker
  // (coins and materials), through the screens' buttons; true while busy.
  bool ShopTalents();
  bool AnswerScreens();  // screens that open by themselves (the loot offer, the bag at a level-up)
  bool ShopSpells(const Vector3& playerPosition);
  void CountPurchases();
  void RepairSigns();
  void ReportLoad();  // logs the live objects and the resident memory a second after each map load
  std::string Signature() const;
  static std::string
  Badges();  // '1' per element held, in the element table's order  // changes whenever the run makes progress

  Progress _progress;
  Ref<Map> _planMap;  // the map the way index belongs to
  size_t _wayIndex = 0;
  Vector3 _wayPosition{0.f};  // the player's position at the last plan step
  bool _hasWayPosition = false;
  float _wayTime = 0;
  std::string _signature;
  float _still = 0;  // game seconds since the signature last changed
  int _lastState = -1;
  std::string _milestone;  // maps seen and badges held: deaths count from its last change
  int _deathsSince = 0;
  const void* _hunted = nullptr;  // the guard it last went for
  float _foughtFar = 0;           // seconds the enemy it fights has stayed out of reach
  struct Ignored {
    const void* enemy;
    double until;  // game time
  };
  std::vector<Ignored> _ignored;  // enemies it could not get at (behind a door, on a ledge), for a while
  Ref<Map> _ignoredMap;
  Ref<Map> _shopMap;        // the hub visit the shopping belongs to
  int _shopStep = 0;        // 0 talents, 1 spells, 2 done
  bool _bagOpened = false;  // seen open in this visit
  int _bagTaps = 0;         // taps on the bag button in this visit
  static constexpr int kBagTaps = 5;
  bool _spellsOpened = false;
  Ref<Map> _loadMap;  // the map whose load is reported
  int _loadFrames = 0;
  int _brokenSigns = 0;                       // frames the hands have looked like a cut sequence
  float _slabRetry = 0;                       // seconds by a slab-locked gate with slabs given up on
  int _tapWait = 0;                           // frames since the last tap
  float _shopTime = 0;                        // seconds at the current step
  std::vector<const void*> _triedSlots;       // talent slots tapped on this visit
  int _talentLevels = -1, _spellLevels = -1;  // summed levels last seen
};

}  // namespace fs
