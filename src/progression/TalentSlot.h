#pragma once
// TalentSlot: one talent of a chain. The chain is bought from its last slot towards its first; the
// next slot to buy is `available` and opens the buy pop-up.
#include <string>

#include "core/OVBehaviour.h"
#include "platform/math/Color.h"

namespace fs {

class Button;
class Image;
class UpgradeTree;

class TalentSlot : public OVBehaviour {
 public:
  static constexpr Color kDark{0.21568628f, 0.21568628f, 0.21568628f, 1.f};
  static constexpr Color kLight{0.7372549f, 0.7372549f, 0.7372549f, 1.f};

  // ---- designer fields
  std::string description;
  int price = 0;  // gems
  Ref<Image> frameItem, itemIMG, selectIMG, arrowIMG;
  Ref<TalentSlot> previousSlot;
  Ref<Button> bt;

  // ---- state
  Ref<UpgradeTree> upgradeTree;
  bool available = false;

  void Awake() override;

  void Click();  // an available slot fills and shows the pop-up; others do nothing
  void Buy();    // the chain buys one level at this slot's price
  void Acquired();
  void Available();
  void UnavailableSlot();
};

}  // namespace fs
