#pragma once
// MenuRewardPortal: the screen that stops a trip when the player picked up a lot on the map (more
// than 10 gems, more than 1000 coins or at least 6 materials) and offers to double that loot for a
// rewarded video before leaving. Part of the in-play HUD (`game.menuGame.menuReward`). The screen's
// root is its first child; the offer panel is the first child of that root.
#include <string>

#include "core/OVBehaviour.h"
#include "core/Portal.h"

namespace fs {

class Button;
class Text;

class MenuRewardPortal : public OVBehaviour {
 public:
  static constexpr int kMostGems = 10, kMostCoins = 1000, kFewestItems = 6;

  // ---- designer fields
  Ref<GameObject> doubleRewardsUI;              // the doubled-loot panel (its slots arrive with doubled rewards)
  Ref<GameObject> gemObj, coinObj, specialObj;  // rows of the offer panel
  Ref<Text> textGems, textMoney, textSpecial;
  Ref<Button> _bContinue, _bReward, _bRewardContinue;

  // ---- the pending trip
  std::string zone;
  int nextMap = 0, portalID = 0;
  PortalType portalType = PortalType::None;

  // ---- life cycle
  void Start() override;  // wires the three buttons

  // ---- operations
  // Takes the trip (true) when the map's loot is worth doubling: shows the offer for it.
  bool CheckLaunch(const std::string& zone, int map, int portal, PortalType type);
  void LaunchMenuReward();  // shows the screen and fills the rows
  // A count of 0 hides the row; else "+ <count> <name>".
  static void CheckAmount(GameObject* row, int count, Text* text, const std::string& name);

  // ---- buttons
  void Continue();        // travel without the reward
  void Reward();          // a rewarded video; on success the doubled panel
  void RewardContinue();  // pay the doubled loot, then travel

 private:
  GameObject* Root() const;
  GameObject* OfferPanel() const;
  void Travel(bool interstitialUnlessPrevious);
  void Sound(const std::string& name);
};

}  // namespace fs
