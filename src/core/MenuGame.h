#pragma once
// MenuGame: the in-play HUD. It holds the references to every in-play window and the HUD's own
// buttons: back to the home screen, settings, inventory and quests.
#include <string>
#include <vector>

#include "core/AMenu.h"

namespace fs {

class Button;
class MenuRewardPortal;
class TutoStep;

class MenuGame : public AMenu {
 public:
  // ---- designer fields
  Ref<Button> bBack, bSetting, bInventory, bQuest;
  Ref<GameObject> missionUI;         // the mission panel (its MissionUI, found by the quests)
  Ref<GameObject> holderRenderer;    // the chest reward window's preview
  Ref<GameObject> chestRewards;      // the chest reward window
  Ref<MenuRewardPortal> menuReward;  // the reward-portal screen
  std::vector<Ref<TutoStep>> tutos;  // the tutorial steps
  // Windows that arrive with their features are referenced here when they exist: the mask
  // controller, the tutorials (and GetTuto), the items, inventory, trader, gold-and-gem, chapter,
  // reward-portal, spell upgrade, feedback and talent windows.

  // ---- life cycle
  void Start() override;  // wires the buttons, sound effects on and music off, shows bSetting

  // ---- actions
  void Back();                  // an interstitial, then the home screen
  void Inventory();             // the pop-up sound (the inventory window comes with the inventory)
  void DesactivateChestMenu();  // hides the chest reward window and its preview
  // The first tutorial step whose triggerName is targetID, or none.
  TutoStep* GetTuto(const std::string& targetID) const;
};

}  // namespace fs
