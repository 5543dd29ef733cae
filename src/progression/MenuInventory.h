#pragma once
// MenuInventory: the inventory (HUD button, key I): tabs spells, weapons, materials and talents. It
// pauses the game while open (time scale 0) and gives the earlier time scale back when closed.
// Open(tab) shows it on a tab (reaching level 2 opens it on the talents).
#include <string>
#include <vector>

#include "core/OVBehaviour.h"
#include "platform/math/Math.h"

namespace fs {

class Button;

class MenuInventory : public OVBehaviour {
 public:
  static constexpr int kTabs = 4, kTalentTab = 3;
  static constexpr float kTabDrop = 10.f;  // a tab not selected sits this far down

  // ---- designer fields
  Ref<Button> bClose;
  std::vector<Ref<Button>> tabButtons;        // tabs 0 to 3
  std::vector<std::string> tabButtonSprites;  // [0] the selected tab, [1] the others
  Ref<GameObject> spellMenu, weaponsMenu, menuCollectables, menuTalent;

  // ---- state
  int currentTab = 0;

  void Awake() override;
  void Start() override;
  void OnEnable() override;  // tab 0, game paused
  void OnDisable() override;

  void Open(int tab = 0);
  void Close();
  void ChangeTab(int tab);

 private:
  std::vector<Vector3> _tabHome;  // the tab buttons' authored positions
  float _timeScaleBefore = 1.f;
  bool _paused = false;
};

}  // namespace fs
