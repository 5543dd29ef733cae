#pragma once
// QuestTracker: one requirement line of the HUD's quest trackers: an icon and "held/needed", green
// once met. QuestRewardSlot: one reward line of the quest pop-up.
#include <string>

#include "core/OVBehaviour.h"

namespace fs {

class Image;
class Text;
struct QuestReward;

class QuestTracker : public OVBehaviour {
 public:
  Ref<Image> icon;
  Ref<Text> tAmounts;
  void SetUp(const std::string& sprite, int amount, int needed);
};

class QuestRewardSlot : public OVBehaviour {
 public:
  Ref<Image> icon;
  Ref<Text> tCount;
  // Coins: "Coin" and the amount; Gems: "Gem"; Materials: the material's sprite; other types leave
  // the line as the template made it. Single-claim amounts.
  void SetUpSlot(const QuestReward& reward);
};

}  // namespace fs
