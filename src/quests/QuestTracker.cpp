/*
 * Fills the lines that show quest numbers: a requirement on the HUD and a reward in the pop-up.
 * Each line is written by one call and keeps no quest data; a missing icon or text is skipped.
 */
#include "quests/QuestTracker.h"

#include "platform/math/Color.h"
#include "platform/resources/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quests/Quest.h"

namespace fs {

FS_COMPONENT(QuestTracker) {
  type.Base<OVBehaviour>().Field("icon", &QuestTracker::icon).Field("tAmounts", &QuestTracker::tAmounts);
}
FS_COMPONENT(QuestRewardSlot) {
  type.Base<OVBehaviour>().Field("icon", &QuestRewardSlot::icon).Field("tCount", &QuestRewardSlot::tCount);
}

void QuestTracker::SetUp(const std::string& sprite, int amount, int needed) {
  if (Image* i = icon.Get()) i->SetSprite(sprite);
  if (Text* t = tAmounts.Get()) {
    t->SetText(std::to_string(amount) + "/" + std::to_string(needed));
    // Holding more than needed also counts as met: 7 of 5 reads "7/5" in green.
    if (amount >= needed) t->color = Color{0.f, 1.f, 0.f, 1.f};
  }
}

// The reward's type decides which amount is read: a Gems reward with gems at 5 shows "Gem" and
// "5", whatever its coins field holds.
void QuestRewardSlot::SetUpSlot(const QuestReward& reward) {
  std::string sprite;
  int amount = 0;
  switch (reward.questRewardType) {
    case QuestRewardType::Coins: sprite = "Coin", amount = reward.coins; break;
    case QuestRewardType::Gems: sprite = "Gem", amount = reward.gems; break;
    case QuestRewardType::Materials:
      sprite = ItemName(reward.rewardMaterials.item), amount = reward.rewardMaterials.neededCount;
      break;
    default: return;
  }
  if (Image* i = icon.Get()) i->SetSprite(sprite);
  if (Text* t = tCount.Get()) t->SetText(std::to_string(amount));
}

}  // namespace fs
