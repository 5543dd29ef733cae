#pragma once
// Coin: a coin pickup ("MiniCoin", "MediumCoin", "BigCoin"). Its model spins for ever; collected, it
// pays valueCoin coins (tallied on the map for the doubling offer) and shows "+ <n> coins".
#include "platform/resources/Registry.h"
#include "platform/scene/Ref.h"
#include "progression/Collectable.h"

namespace fs {

enum class CoinType : int { MiniCoin = 0, MediumCoin = 1, BigCoin = 2 };
const char* CoinTypeName(CoinType type);

class Coin : public Collectable {
 public:
  // ---- designer fields
  Ref<Transform> coinModel;
  int valueCoin = 1;
  int fxScale = 1;

  void Awake() override;  // the base's creation step, then the model's spin

 protected:
  void StopAnimations() override;
  void OnCollected(PlayerTPS& player) override;
};

}  // namespace fs

FS_ENUM(fs::CoinType, {"MiniCoin", fs::CoinType::MiniCoin}, {"MediumCoin", fs::CoinType::MediumCoin},
        {"BigCoin", fs::CoinType::BigCoin});
