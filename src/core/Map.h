#pragma once
// Map: the root component of a map template ("Maps/<zone>/Map<n>"): its portal points (the index is
// the portal number), its enemies, the pickups tallied for the doubling offer, and its music state.
#include <string>
#include <vector>

#include "core/MapEnemy.h"
#include "core/OVBehaviour.h"
#include "platform/runtime/Event.h"

namespace fs {

class Portal;

class Map : public OVBehaviour {
 public:
  // Raised when a map starts, before its music: quest items and mission objects are switched on here.
  static inline Event<Map&> onMapStart;

  // ---- designer fields
  int mapID = -1;
  std::string mapName;                // shown as the zone title when the map starts
  bool waterDeathPermission = false;  // a fall into water reloads the map
  std::vector<Ref<Portal>> portalsPoints;

  // ---- state
  RefList<MapEnemy> enemies;             // each enemy adds itself when set up
  int doubleMoney = 0, doubleGems = 0;   // coins and gems picked up on this map
  std::vector<std::string> _doubleItem;  // materials picked up on this map (ids), one entry each
  std::string _currentMusicFight;
  float timerMusicFight = 0, timerMusicBackground = 0;
  bool fightMusic = false;

  // ---- life cycle
  void Start() override;

  // ---- operations
  void SkyBoxManager();
  void AmbianceAndMusicManager(bool fight, bool fightBoss);
  void CheckEnemiesCleared();
  // The game's Win, for content bindings inside the map (a final boss's death).
  void Win();
  // ---- enemy list (gone enemies are pruned; a dead one stays, counted as not alive)
  void RegisterEnemy(MapEnemy* enemy);  // once per enemy
  int EnemiesLeft();                    // living enemies of the list
  // The live enemies of the list that are Ts, in the order they joined.
  template <class T>
  std::vector<T*> Enemies() const {
    std::vector<T*> out;
    for (MapEnemy* e : enemies.Live())
      if (T* t = dynamic_cast<T*>(e)) out.push_back(t);
    return out;
  }
};

}  // namespace fs
