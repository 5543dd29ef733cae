#pragma once
// QuestPopUp: the window where a quest is accepted or declined, or, once it is done, claimed (once,
// or twice after a rewarded video). Every button acts on the quest the window shows.
#include <string>

#include "core/OVBehaviour.h"

namespace fs {

class Button;
class QuestRewardSlot;
class Text;
class Transform;
struct Quest;

class QuestPopUp : public OVBehaviour {
 public:
  // ---- designer fields
  Ref<Text> tDescription;
  Ref<Transform> questRewardsHolder;  // parent of the reward lines; its first line is the template
  Ref<QuestRewardSlot> questRewardSlot;
  Ref<Button> bAccept, bDecline, bClaim, bClaimx2;
  Ref<GameObject> doneMark;

  // ---- state
  std::string _quest;  // Id of the quest shown

  // ---- life cycle
  void Awake() override;  // wires the four buttons

  // ---- operations
  void SetUpPopUp(const Quest& quest);  // fills the window and shows it
  void AnimateDoneMark();
  void Accept();
  void Decline();
  void Claim();
  void ClaimX2();
  void Hide();

 private:
  void Sound(const std::string& name);
};

}  // namespace fs
