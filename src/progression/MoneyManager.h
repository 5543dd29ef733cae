#pragma once
// MoneyManager: the player's coins and gems and the HUD's two counters (single instance, reached
// through LabelManager or MoneyManager::Instance).
// - Amounts are read from the store once, when the component starts; from then on its fields are the
//   truth and every change is written back at once ("PLAYERCOINS", "PLAYERGEMS").
// - Amounts stay inside [0, largest int]: gains saturate, and a negative amount or price is refused
//   with a warning.
// - PayCoins/PayGems pay only when enough is held and say whether they paid; a refused payment plays,
//   shows and stores nothing.
// - doubleIt (world pickups only) also adds the gain to the current map's doubling tally.
// - A ProgressBatch passed in collects the stored value instead of writing it, so a caller can store
//   it together with the rest of one outcome (a level-up's gems, a purchase's payment).
#include "core/OVBehaviour.h"
#include "platform/scene/Ref.h"

namespace fs {

class GameObject;
class ProgressBatch;
class Text;
class Transform;

class MoneyManager : public OVBehaviour {
 public:
  static inline Ref<MoneyManager> Instance;

  // ---- designer fields
  bool showPlayerMoney = true, showPlayerGems = true;
  Ref<GameObject> coinsGm, gemsGm;  // the two counters
  Ref<Text> tCoins, tGems;          // their numbers
  Ref<Transform> floatingGuiPos;    // where the floating "+N" / "-N" figures start

  // ---- state
  int playerCoins = 0, playerGems = 0;

  // ---- life cycle
  void Awake() override;  // the single-instance rule
  void Start() override;  // reads both amounts, shows the counters

  // ---- operations
  void AddCoins(int amount, bool doubleIt, ProgressBatch* batch = nullptr);
  void AddGems(int amount, bool doubleIt, ProgressBatch* batch = nullptr);
  bool PayCoins(int price, ProgressBatch* batch = nullptr);
  bool PayGems(int price, ProgressBatch* batch = nullptr);
  bool CanBuyWithCoins(int price) const { return price >= 0 && playerCoins >= price; }
  bool CanBuyWithGems(int price) const { return price >= 0 && playerGems >= price; }
  void RefreshCounters();  // the counters show the held amounts

 private:
  bool _loaded = false;
  void Load();  // once, before the first change
  void Store(ProgressBatch* batch);
  void Figure(int amount, const char* name, bool gain);
  void Sound(const char* category, const char* name, float pitch);
};

}  // namespace fs
