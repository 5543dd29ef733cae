#pragma once
// ExperienceManager: the player's level and experience, and the HUD's experience bar (on the HUD,
// reached through LabelManager::experienceManager).
// - Leaving level L takes 200 x L experience; reaching level L + 1 pays 20 x (L + 1) gems.
// - Gains queue up and play one at a time: each fills the bar over 1 s. A gain that reaches the
//   threshold fills the bar to the end, levels up, and its remainder joins the back of the queue, so a
//   gain worth several levels plays one level at a time. Gains of 0 or less are dropped.
// - A level-up stores the new level, experience 0 and the gems in one store transaction. A gain that
//   does not level up is stored when its fill ends.
// - When the progress store is told the application pauses or quits, every queued gain is applied at
//   once (levels, gems, stored values), and the bar jumps to the end.
#include <deque>

#include "core/OVBehaviour.h"
#include "platform/runtime/Event.h"
#include "platform/scene/Ref.h"

namespace fs {

class GameObject;
class Image;
class Text;

class ExperienceManager : public OVBehaviour {
 public:
  static constexpr float kXpPerLevel = 200.f, kFillSeconds = 1.f, kLevelUpFxSize = 7.5f;
  static constexpr int kGemsPerLevel = 20;
  static constexpr const char* kLevelKey = "ShadeLevel";
  static constexpr const char* kXpKey = "ShadeXP";

  // ---- designer fields
  Ref<Image> fillXP;      // the bar (fill amount = experience over threshold)
  Ref<Text> _textLevel;   // "Level <n>"
  Ref<GameObject> xpBar;  // the bar's container, shown at start

  // ---- state
  int currentLevel = 1;
  float currentXP = 0.f;
  float currentXPMax = kXpPerLevel;
  std::deque<float> _xpQueue;  // gains waiting; the head is the one playing
  Event<int> onLevelUp;        // the new level, once its values are stored

  // ---- life cycle
  void Start() override;  // reads the stored level and experience, shows the bar

  // ---- operations
  void RefreshExperience(float addXP);  // the only entry for gains
  // Applies every queued gain now (pause, quit): levels, gems and stored values; the bar shows the end.
  void FinishQueue();
  bool idle() const { return _xpQueue.empty(); }

 private:
  bool _started = false;
  bool _headApplied = false;  // currentXP already holds the head (a fill that does not level up)
  void Load();
  void GainExp();
  void ContinueQueue();
  void LevelUpCompletion();
  void ApplyLevelUpHead();  // the head leaves the queue, its remainder joins the back, the level rises
  void LevelUp();
  void StoreXp();
  void ShowLevel();
  void SetFill(float amount);
  void AnimateFill(float to, void (ExperienceManager::*then)());
  void PlainGainDone();
};

}  // namespace fs
