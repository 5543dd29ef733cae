#pragma once
// UpgradeTree: one talent chain ("HealthTalent", "SpeedTalent" or "JumpTalent"). Its stored level a
// (0 to the number of slots N) colours the slots: index i >= N - a acquired, N - a - 1 available,
// the rest unavailable. A purchase pays the gems first and raises the level only when paid, in one
// store transaction; then the character applies its talents at once and the HUD rebuilds its bars.
#include <string>
#include <vector>

#include "core/OVBehaviour.h"

namespace fs {

class TalentPopUp;
class TalentSlot;

class UpgradeTree : public OVBehaviour {
 public:
  // ---- designer fields
  std::string upgradeData;  // the store key of the chain
  Ref<TalentPopUp> talentPopUp;

  // ---- state
  std::vector<Ref<TalentSlot>> talentSlots;  // every slot below, in scene order

  void Awake() override;
  void OnEnable() override;  // UpdateTree

  int Level() const;
  void UpdateTree();
  bool BuySpell(int gemPrice);  // true when paid and bought
  // The player's vitals, motor, jumps and stomp weapon apply the stored talents; the HUD bars follow.
  static void ApplyTalents();
};

}  // namespace fs
