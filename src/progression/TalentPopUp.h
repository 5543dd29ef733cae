#pragma once
// TalentPopUp: the talent buy dialog: picture, description, "x <price>" and a buy button usable only
// with enough gems.
#include <string>

#include "core/OVBehaviour.h"

namespace fs {

class Button;
class Image;
class TalentSlot;
class Text;

class TalentPopUp : public OVBehaviour {
 public:
  Ref<Button> bClose, bBuy;
  Ref<Text> textDescriptionMesh, textPriceMesh;
  Ref<Image> itemToBuy;
  Ref<TalentSlot> talentSlot;

  void Awake() override;
  void SetUp(int price, const std::string& description, TalentSlot* slot);
  void Close();
  void Buy();
};

}  // namespace fs
