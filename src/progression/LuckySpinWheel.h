#pragma once
// LuckySpinWheel: the prize wheel. A spin draws a slot by weight (slot i with probability
// weights[i] / sum), turns the wheel to amountOfFullRotations x 360 + a x 360 / N degrees over
// spinDuration seconds (in-out-circ), then pays the slot and plays the confetti. A spin asked for
// while one runs is dropped. A spin still turning when the program goes to the background or quits
// pays its result at once.
#include <string>
#include <vector>

#include "core/OVBehaviour.h"
#include "progression/CollectableItems.h"

namespace fs {

class Image;
class Text;
class Transform;

struct WheelSlot {
  Ref<Image> iSlot;
  Ref<Text> tSlot;
  int amount = 0;
  CollectableItems item = CollectableItems::Gem;
};

class LuckySpinWheel : public OVBehaviour {
 public:
  // ---- designer fields
  std::vector<float> freeWeights, rewardedWeights;
  std::vector<WheelSlot> slots;  // in angular order
  Ref<Transform> tWheel;
  float spinDuration = 4.f;
  float amountOfFullRotations = 5.f;
  Ref<GameObject> _fxConfettis;

  // ---- state
  int result = -1;  // the slot of the running (or last) spin

  void Start() override;  // slot pictures and amounts; finishes a running spin on the store's save notice
  void Update() override;

  bool IsSpinning() const { return _spinning; }
  int NbSlots() const { return static_cast<int>(slots.size()); }

  bool FreeSpin();      // false when dropped
  bool RewardedSpin();  // false when dropped
  bool Spin(const std::vector<float>& weights);
  int GetWeightedSlot(const std::vector<float>& weights) const;
  // The slot index for a draw r in [0, the sum of the running totals]; the draw itself is separate
  // so that the table is testable.
  int SlotForDraw(const std::vector<float>& weights, float r) const;
  float TargetAngle(int slot) const;  // amountOfFullRotations x 360 + slot x 360 / N
  void GiveRewards(const WheelSlot& slot);
  void PlayFx();
  void FinishSpin();  // pays now and puts the wheel at its end angle

 private:
  std::vector<float> Totals(const std::vector<float>& weights) const;
  bool _spinning = false;
  float _elapsed = 0.f, _from = 0.f, _to = 0.f;
};

}  // namespace fs
