/*
 * Pays a collected diamond's gems through MoneyManager, then shows the gain as text and a pick-up
 * effect.
 */
#include "progression/Diamond.h"

#include <string>

#include "platform/resources/Registry.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerTPS.h"
#include "progression/MoneyManager.h"

namespace fs {

FS_COMPONENT(Diamond) {
  type.Base<Collectable>()
      .Field("diamondModel", &Diamond::diamondModel)
      .Field("valueDiamond", &Diamond::valueDiamond)
      .Field("fxScale", &Diamond::fxScale);
}

void Diamond::StopAnimations() {
  // Tweens are killed per target, so the optional model and the pickup's own transform each need a
  // call.
  if (Transform* model = diamondModel.Get()) Tweens::Kill(model);
  Tweens::Kill(&transform());
}

void Diamond::OnCollected(PlayerTPS& p) {
  if (MoneyManager* money = MoneyManager::Instance.Get()) money->AddGems(valueDiamond, true);
  CollectText("+ " + std::to_string(valueDiamond) + " diamond");
  // The effect is placed at the player's position, not at the pickup's.
  Effect("DiamondPick", p.transform().position(), nullptr, static_cast<float>(fxScale), false);
}

}  // namespace fs
