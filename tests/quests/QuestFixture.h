/*
 * Lets tests drive the quest manager and its pop-up without loading a game map. Construction just
 * wires the components; Begin supplies the two sample quests if the test listed none, then starts
 * the world. Custom quests, stored values and manager flags that must be seen at start therefore
 * go in before Begin.
 */
#pragma once
// QuestWorld: the progression managers with a quest manager (and its pop-up) over a memory store, and a
// stand-in map object for quest triggers. Quests are set up before Start().
#include <string>

#include "platform/publisher/OVManager.h"
#include "platform/scene/GameObject.h"
#include "progression/Economy.h"
#include "quests/QuestManager.h"
#include "quests/QuestPopUp.h"

namespace fs::test {

// Economy is built first, so its world and hud exist for these initializers. They run in
// declaration order, so popUpObject must stay above popUp.
struct QuestWorld : Economy {
  OVManager* ov = world.CreateObject("OVManager")->AddComponent<OVManager>();
  QuestManager* quests = hud->AddComponent<QuestManager>();
  GameObject* popUpObject = world.CreateObject("QuestPopUp");
  QuestPopUp* popUp = popUpObject->AddComponent<QuestPopUp>();
  GameObject* map = world.CreateObject("Map");

  QuestWorld() {
    quests->questPopUp = popUp;
    // Starts hidden, so a test that finds it active knows something opened it.
    popUpObject->SetActive(false);
  }

  // Smith: Iron 3 and Coin 100 -> Coins 300, Gear 2. Lanterns: event ×3 -> Gems 15, Herb 2, Exp 100.
  static Quest Smith() {
    Quest q;
    q.Id = "QuestSmithIron";
    q.requieredMaterials = {{CollectableItems::Iron, 3}, {CollectableItems::Coin, 100}};
    QuestReward coins;
    // The reward type stays at its default, which pays coins.
    coins.coins = 300;
    QuestReward gear;
    gear.questRewardType = QuestRewardType::Materials;
    gear.rewardMaterials = {CollectableItems::Gear, 2};
    q.questRewards = {coins, gear};
    return q;
  }
  static Quest Lanterns() {
    Quest q;
    q.Id = "QuestForestLanterns";
    q.needToActivateItems = true;
    q.specialRequirement = {{"QE_ForestLanterns", 3, "Lantern"}};
    QuestReward gems;
    gems.questRewardType = QuestRewardType::Gems;
    gems.gems = 15;
    QuestReward herb;
    herb.questRewardType = QuestRewardType::Materials;
    herb.rewardMaterials = {CollectableItems::Herb, 2};
    QuestReward exp;
    exp.questRewardType = QuestRewardType::Exp;
    exp.exp = 100;
    q.questRewards = {gems, herb, exp};
    return q;
  }

  QuestWorld& Begin() {
    if (quests->QuestList.empty()) quests->QuestList = {Smith(), Lanterns()};
    Start();
    return *this;
  }
  // The id must be in the quest list, as the result is dereferenced directly.
  Quest& Q(const std::string& id) { return *quests->GetQuest(id); }
  QuestStatus Stored(const std::string& id) { return data->GetQuestStatus(id); }
  int Counter(const std::string& key) { return data->GetQuestSpecialRequirement(key); }
  // Plays past the delayed check, so a quest whose requirements are already met is Done on return.
  void Accept(const std::string& id) {
    quests->AcceptQuest(Q(id));
    Play(QuestManager::kAcceptCheckDelay + 0.1f);
  }
  void GiveSmithMaterials() {
    // This sets the iron but the next line adds coins: a second call would leave 3 iron and 200
    // coins.
    data->SetItemCount("Iron", 3);
    money->AddCoins(100, false);
  }
};

}  // namespace fs::test
