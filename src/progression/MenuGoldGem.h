#pragma once
// MenuGoldGem: the gold trader's currency window (coins, gems and the golden chest for videos; the
// two exchanges). Open() shows it (the gold trader's conversation calls it; until then a developer
// key does).
#include "core/OVBehaviour.h"

namespace fs {

class Button;

class MenuGoldGem : public OVBehaviour {
 public:
  Ref<Button> bClose;

  void Awake() override;
  void OnEnable() override;  // ReoladAll

  void Open();
  void Close();
  void ReoladAll();
  // SetUpSlot on every slot of the window that holds `inside` (or below `inside` itself).
  static void ReloadAllUnder(GameObject& inside);
};

}  // namespace fs
