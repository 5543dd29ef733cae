#pragma once
// The records of a quest, authored in the quest manager's QuestList: what it asks (materials held and
// counted events) and what claiming it pays.
#include <string>
#include <vector>

#include "core/QuestStatus.h"
#include "platform/resources/RegistryEnums.h"
#include "progression/CollectableItems.h"

namespace fs {

enum class QuestRewardType : int { Coins = 0, Gems = 1, Materials = 2, Exp = 3, Specials = 4 };

// A counted event: the counter stored under `requiredEvent` must reach `neededAmount`.
struct RequiredEvent {
  std::string requiredEvent;  // the counter's key, shared with the quest triggers that raise it
  int neededAmount = 0;
  std::string icon;  // tracker sprite
};

// One reward line. Exp and Specials carry their fields but are not paid.
struct QuestReward {
  QuestRewardType questRewardType = QuestRewardType::Coins;
  int coins = 0, gems = 0, exp = 0;
  RequieredMaterials rewardMaterials;
  std::vector<std::string> specialRewards;
};

struct Quest {
  std::string Id;  // unique; the suffix of its stored status key
  bool needToActivateItems = false;
  std::string questGiverName;
  std::string quesgiverIcon;                          // sprite of the completion bubble
  QuestStatus questStatus = QuestStatus::NotStarted;  // mirror of the stored status
  std::string description;
  RequirementList requieredMaterials;
  std::vector<RequiredEvent> specialRequirement;
  std::vector<QuestReward> questRewards;
};

}  // namespace fs

FS_ENUM(fs::QuestRewardType, {"Coins", fs::QuestRewardType::Coins}, {"Gems", fs::QuestRewardType::Gems},
        {"Materials", fs::QuestRewardType::Materials}, {"Exp", fs::QuestRewardType::Exp},
        {"Specials", fs::QuestRewardType::Specials});
FS_ENUM(fs::QuestStatus, {"NotStarted", fs::QuestStatus::NotStarted}, {"InProgress", fs::QuestStatus::InProgress},
        {"Done", fs::QuestStatus::Done}, {"Claimed", fs::QuestStatus::Claimed});
