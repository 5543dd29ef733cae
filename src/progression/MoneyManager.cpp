/*
 * Holds the coins and gems in memory and passes each change on to the store, the sounds, the
 * floating figures and the counters. The four operations share one path: refuse a negative amount,
 * make sure the stored amounts are loaded, change the field, then call Store() and give feedback.
 * Store() either fills the caller's batch, which the caller must commit, or writes at once through
 * a batch of its own.
 */
#include "progression/MoneyManager.h"

#include <string>

#include "core/DataManager.h"
#include "core/Game.h"
#include "core/Map.h"
#include "platform/math/Color.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"
#include "progression/CollectableItems.h"
#include "progression/ProgressBatch.h"

namespace fs {

FS_COMPONENT(MoneyManager) {
  type.Base<OVBehaviour>()
      .Field("showPlayerMoney", &MoneyManager::showPlayerMoney)
      .Field("showPlayerGems", &MoneyManager::showPlayerGems)
      .Field("coinsGm", &MoneyManager::coinsGm)
      .Field("gemsGm", &MoneyManager::gemsGm)
      .Field("tCoins", &MoneyManager::tCoins)
      .Field("tGems", &MoneyManager::tGems)
      .Field("floatingGuiPos", &MoneyManager::floatingGuiPos);
}

void MoneyManager::Awake() {
  OVBehaviour::Awake();
  InitSingleton(Instance);
}

// An operation may have loaded the amounts already, in which case Load() does nothing and the
// counters show the changed values.
void MoneyManager::Start() {
  Load();
  if (GameObject* o = coinsGm.Get()) o->SetActive(showPlayerMoney);
  if (GameObject* o = gemsGm.Get()) o->SetActive(showPlayerGems);
  RefreshCounters();
}

// Also called by each operation, because one can run before Start(). With 100 coins stored, an
// early gain of 5 must give 105; without this call it would count from 0 and store 5.
void MoneyManager::Load() {
  if (_loaded) return;
  _loaded = true;
  if (DataManager* data = dataManager()) {
    // A damaged store could hold a negative amount: it reads as 0.
    playerCoins = SaturatingAdd(data->GetPlayerCoins(), 0);
    playerGems = SaturatingAdd(data->GetPlayerGems(), 0);
  }
}

// Both amounts are written whichever one changed. Without a batch, the function calls itself once
// with a local one, so the keys are listed in a single place.
void MoneyManager::Store(ProgressBatch* batch) {
  if (batch) {
    batch->SetInt(DataManager::PLAYERCOINS, playerCoins);
    batch->SetInt(DataManager::PLAYERGEMS, playerGems);
    return;
  }
  ProgressBatch own;
  Store(&own);
  own.Commit();
}

void MoneyManager::RefreshCounters() {
  if (Text* t = tCoins.Get()) t->SetText(std::to_string(playerCoins));
  if (Text* t = tGems.Get()) t->SetText(std::to_string(playerGems));
}

void MoneyManager::Sound(const char* category, const char* name, float pitch) {
  OVManager* ov = ovManager();
  if (SoundManager* s = ov ? ov->soundManager.Get() : nullptr) s->PlayOneAudioSource(category, name, 1.f, pitch);
}

// The amount is passed as a positive number and the sign as separate text: paying 30 shows "-"
// with 30 in red, gaining 30 shows "+" in green.
void MoneyManager::Figure(int amount, const char* name, bool gain) {
  Game* g = game();
  VfxManager* vfx = g ? g->vfxManager.Get() : nullptr;
  Transform* at = floatingGuiPos.Get();
  if (!vfx || !at) return;
  const Color color = gain ? Color{0.f, 1.f, 0.f, 1.f} : Color{1.f, 0.f, 0.f, 1.f};
  vfx->CreateFloatingGui(at, amount, name, gain ? 100.f : -100.f, 1.f, color, gain ? "+" : "-", gain ? -50.f : 0.f,
                         false);
}

// Zero is accepted and runs through the whole path, sound and figure included.
void MoneyManager::AddCoins(int amount, bool doubleIt, ProgressBatch* batch) {
  if (amount < 0) {
    Log::Warning(name() + ": AddCoins refused a negative amount (" + std::to_string(amount) + ")");
    return;
  }
  Load();
  playerCoins = SaturatingAdd(playerCoins, amount);
  // The random pitch keeps coins collected in a row from sounding identical.
  Sound("Environment", "GetCoin", Random::Range(0.7f, 1.2f));
  // The gain itself isn't doubled here; the same amount is only added to the map's tally.
  if (doubleIt)
    if (Game* g = game())
      if (Map* m = g->map.Get()) m->doubleMoney = SaturatingAdd(m->doubleMoney, amount);
  Store(batch);
  Figure(amount, "Coin", true);
  RefreshCounters();
}

void MoneyManager::AddGems(int amount, bool doubleIt, ProgressBatch* batch) {
  if (amount < 0) {
    Log::Warning(name() + ": AddGems refused a negative amount (" + std::to_string(amount) + ")");
    return;
  }
  Load();
  playerGems = SaturatingAdd(playerGems, amount);
  if (doubleIt)
    if (Game* g = game())
      if (Map* m = g->map.Get()) m->doubleGems = SaturatingAdd(m->doubleGems, amount);
  Store(batch);
  Sound("Environment", "GetGem", 1.f);
  Figure(amount, "Gem", true);
  RefreshCounters();
}

// Memory changes at once even when a batch is passed, so a caller that drops the batch leaves the
// store behind the amount held.
bool MoneyManager::PayCoins(int price, ProgressBatch* batch) {
  // Subtracting a negative price would add coins: 10 - (-5) gives 15.
  if (price < 0) {
    Log::Warning(name() + ": PayCoins refused a negative price (" + std::to_string(price) + ")");
    return false;
  }
  Load();
  // Checked before the subtraction, so the amount can't fall below 0; a price equal to the amount
  // is paid and leaves 0.
  if (playerCoins < price) return false;
  playerCoins -= price;
  Store(batch);
  Sound("UI", "CashRegister", 1.f);
  Figure(price, "Coin", false);
  RefreshCounters();
  return true;
}

// Follows the same steps as PayCoins(), on the gems and with its own sound.
bool MoneyManager::PayGems(int price, ProgressBatch* batch) {
  if (price < 0) {
    Log::Warning(name() + ": PayGems refused a negative price (" + std::to_string(price) + ")");
    return false;
  }
  Load();
  if (playerGems < price) return false;
  playerGems -= price;
  Store(batch);
  Sound("UI", "BuyUpgrade", 1.f);
  Figure(price, "Gem", false);
  RefreshCounters();
  return true;
}

}  // namespace fs
