/*
 * Runs a map's start sequence, its music changes and its enemy list. Start raises onMapStart
 * before it asks for music and refreshes the water, so listeners act first. The music manager
 * saves the position of the track that stops, so the zone and fight tracks can each be resumed.
 * Enemies join through RegisterEnemy, and EnemiesLeft and the Enemies template read that same
 * list.
 */
#include "core/Map.h"

#include "core/Game.h"
#include "core/GameSound.h"
#include "core/LabelManager.h"
#include "core/MapEnemy.h"
#include "core/Portal.h"
#include "core/WaterTP.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"

namespace fs {

FS_COMPONENT(Map) {
  type.Base<OVBehaviour>()
      .Field("mapID", &Map::mapID)
      .Field("mapName", &Map::mapName)
      .Field("waterDeathPermission", &Map::waterDeathPermission)
      .Field("portalsPoints", &Map::portalsPoints)
      .Operation("Win", &Map::Win);
}

void Map::Start() {
  if (LabelManager* labels = LabelManager::Instance.Get()) labels->TextZone(mapName);
  onMapStart.Invoke(*this);
  SkyBoxManager();
  AmbianceAndMusicManager(false, false);
  if (Game* g = game())
    if (WaterTP* water = g->waterTP.Get()) water->Refresh();
}

void Map::SkyBoxManager() {}

void Map::AmbianceAndMusicManager(bool fight, bool fightBoss) {
  GameSound* sound = GameSound::Of(ovManager());
  if (!sound) return;
  // A boss fight leaves both saved positions and fightMusic as they were.
  if (fightBoss) {
    sound->PlayMusic("BossMusic", 0.5f, 0.f);
    return;
  }
  if (fight) {
    fightMusic = true;
    // Read before PlayMusic replaces the track. A zone track left at 42 s is asked to resume at 42
    // by the later (false, false) call.
    timerMusicBackground = sound->GetMusicTime();
    // The pick is kept for the map, so a later fight continues the same track.
    if (_currentMusicFight.empty()) {
      _currentMusicFight = "FightMusic" + std::to_string(Random::Range(1, 4));
      sound->PlayMusic(_currentMusicFight, 0.5f, timerMusicFight);
    } else {
      sound->PlayMusic(_currentMusicFight, 0.35f, timerMusicFight);
    }
    return;
  }
  fightMusic = false;
  timerMusicFight = sound->GetMusicTime();
  Game* g = game();
  const std::string zone = g ? g->currentZone : std::string();
  sound->PlayMusic(zone + "Music", 0.5f, timerMusicBackground);
  sound->PlayOneAudioSource("Ambiance", "Ambiance" + zone, 0.25f, 1.f, true);
}

void Map::Win() {
  if (Game* g = game()) g->Win();
}

void Map::CheckEnemiesCleared() {
  for (const Ref<Portal>& p : portalsPoints)
    if (p) p->CheckEnemiesCleared();
}

void Map::RegisterEnemy(MapEnemy* enemy) {
  if (enemy && !enemies.Contains(enemy)) enemies.Add(enemy);
}

int Map::EnemiesLeft() {
  enemies.Prune();
  int alive = 0;
  // IsAlive adds 1 or 0: three listed enemies with one dead give 2.
  for (MapEnemy* e : enemies.Live()) alive += e->IsAlive();
  return alive;
}

}  // namespace fs
