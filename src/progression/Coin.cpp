/*
 * Adds a spin and a payout to the pickup cycle of Collectable. Awake starts the spin; the base
 * calls StopAnimations before its jump and OnCollected after it.
 */
#include "progression/Coin.h"

#include <string>

#include "platform/resources/Registry.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerTPS.h"
#include "progression/MoneyManager.h"

namespace fs {

FS_COMPONENT(Coin) {
  type.Base<Collectable>()
      .Field("coinModel", &Coin::coinModel)
      .Field("valueCoin", &Coin::valueCoin)
      .Field("fxScale", &Coin::fxScale);
}

// A value outside the enum falls back to "MiniCoin".
const char* CoinTypeName(CoinType type) {
  switch (type) {
    case CoinType::MediumCoin: return "MediumCoin";
    case CoinType::BigCoin: return "BigCoin";
    default: return "MiniCoin";
  }
}

void Coin::Awake() {
  Collectable::Awake();
  // Each one-second loop adds 180 degrees to where the last one ended, a full turn every two
  // seconds.
  if (Transform* model = coinModel.Get())
    Tweens::LocalRotate(*model, Vector3{0.f, 0.f, 180.f}, 1.f, RotateMode::Beyond360)
        .SetLoops(-1, LoopType::Incremental)
        .SetEase(Ease::Linear);
}

void Coin::StopAnimations() {
  if (Transform* model = coinModel.Get()) Tweens::Kill(model);
  // The base jump animates this same transform, so this must run before the jump is created or it
  // would kill that too.
  Tweens::Kill(&transform());
}

void Coin::OnCollected(PlayerTPS& p) {
  if (MoneyManager* money = MoneyManager::Instance.Get()) money->AddCoins(valueCoin, true);
  CollectText("+ " + std::to_string(valueCoin) + " coins");
  Effect("PickCoin", p.transform().position(), &p.transform(), static_cast<float>(fxScale), false);
}

}  // namespace fs
