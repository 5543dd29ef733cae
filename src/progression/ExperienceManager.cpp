/*
 * Turns experience gains into an animated bar, level-ups and gem rewards. Gains wait in _xpQueue
 * and are played one at a time: RefreshExperience starts the first, GainExp animates the head, and
 * the completion removes it and continues with the next. The head stays queued while its fill
 * runs, so a non-empty queue means an animation is in progress. When the data is about to be
 * saved, FinishQueue applies whatever is left at once, without animation.
 */
#include "progression/ExperienceManager.h"

#include <string>

#include "core/DataManager.h"
#include "core/Game.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"
#include "progression/CollectableItems.h"
#include "progression/MoneyManager.h"
#include "progression/ProgressBatch.h"

namespace fs {

FS_COMPONENT(ExperienceManager) {
  type.Base<OVBehaviour>()
      .Field("fillXP", &ExperienceManager::fillXP)
      .Field("_textLevel", &ExperienceManager::_textLevel)
      .Field("xpBar", &ExperienceManager::xpBar);
}

void ExperienceManager::Start() {
  Load();
  SetFill(currentXP / currentXPMax);
  ShowLevel();
  if (GameObject* bar = xpBar.Get()) bar->SetActive(true);
}

void ExperienceManager::Load() {
  // Start and RefreshExperience both call this, so a gain arriving before Start still builds on
  // the stored progress. The flag also keeps the save listener from being added twice.
  if (_started) return;
  _started = true;
  if (DataManager* data = dataManager()) {
    currentLevel = std::max(1, data->GetInt(kLevelKey, 1));
    currentXP = std::max(0.f, data->GetFloat(kXpKey, 0.f));
    if (!(currentXP < 1e30f)) currentXP = 0.f;  // NaN or infinite from a damaged store
    // The application's pause and quit: what is queued is applied before the store syncs.
    data->onSave.AddListener(this, [this] { FinishQueue(); });
  }
  // The need grows linearly: level 3 takes three times kXpPerLevel.
  currentXPMax = static_cast<float>(currentLevel) * kXpPerLevel;
}

void ExperienceManager::ShowLevel() {
  if (Text* t = _textLevel.Get()) t->SetText("Level " + std::to_string(currentLevel));
}

void ExperienceManager::SetFill(float amount) {
  if (Image* i = fillXP.Get()) i->fillAmount = amount;
}

void ExperienceManager::AnimateFill(float to, void (ExperienceManager::*then)()) {
  const Image* image = fillXP.Get();
  const float from = image ? image->fillAmount : 0.f;
  // Passing this as the last argument ties the tween to the component, which lets FinishQueue kill
  // it.
  Tweens::Value(
      from, to, kFillSeconds, [this](float v) { SetFill(v); }, this)
      .OnComplete([this, then, self = handle()] {
        // The component may be destroyed before the fill ends, so the handle is resolved before
        // the member is called.
        if (Object::Resolve(self)) (this->*then)();
      });
}

void ExperienceManager::RefreshExperience(float addXP) {
  // The comparisons are negated because a comparison with NaN is false; testing addXP <= 0 would
  // let NaN through.
  if (!(addXP > 0.f) || !(addXP < 1e30f)) return;  // 0, negative, NaN or infinite: dropped
  Load();
  // This must be read before the push. If a fill is running, the new gain only waits; starting a
  // second one would process the same head twice.
  const bool wasIdle = _xpQueue.empty();
  _xpQueue.push_back(addXP);
  if (wasIdle) GainExp();
}

void ExperienceManager::GainExp() {
  if (_xpQueue.empty()) return;
  const float g = _xpQueue.front();
  // Reaching the maximum exactly also levels up. The head is left unapplied here and is settled in
  // ApplyLevelUpHead when the bar is full.
  if (currentXP + g >= currentXPMax) {
    AnimateFill(1.f, &ExperienceManager::LevelUpCompletion);
    return;
  }
  currentXP += g;
  // The gain is now in currentXP but still queued until the fill ends; the flag stops FinishQueue
  // from adding it a second time.
  _headApplied = true;
  AnimateFill(currentXP / currentXPMax, &ExperienceManager::PlainGainDone);
}

void ExperienceManager::PlainGainDone() {
  if (!_xpQueue.empty()) _xpQueue.pop_front();
  _headApplied = false;
  StoreXp();
  ContinueQueue();
}

void ExperienceManager::ContinueQueue() {
  if (!_xpQueue.empty()) GainExp();
}

void ExperienceManager::LevelUpCompletion() {
  ApplyLevelUpHead();
  ContinueQueue();
}

void ExperienceManager::ApplyLevelUpHead() {
  float g = 0.f;
  if (!_xpQueue.empty()) {
    g = _xpQueue.front();
    _xpQueue.pop_front();
  }
  // With a maximum of 100, 80 held and a gain of 50, 20 fill the level and 30 remain. This must be
  // worked out before LevelUp resets both values.
  const float r = g - (currentXPMax - currentXP);
  // The remainder goes behind gains already waiting: a queue of 50, 10 becomes 10, 30. An exact
  // fit leaves nothing to queue.
  if (r > 0.f) _xpQueue.push_back(r);
  SetFill(0.f);
  LevelUp();
}

void ExperienceManager::LevelUp() {
  currentLevel = SaturatingAdd(currentLevel, 1);
  currentXP = 0.f;
  currentXPMax = static_cast<float>(currentLevel) * kXpPerLevel;
  OVManager* ov = ovManager();
  if (SoundManager* s = ov ? ov->soundManager.Get() : nullptr) s->MultiSourceManager("Spells", "LevelUp", 1.f, 1.f);
  ShowLevel();
  if (Game* g = game())
    if (VfxManager* vfx = g->vfxManager.Get())
      vfx->GetNPlayVfx("LevelUpExplo", transform().position(), Math::Identity(), kLevelUpFxSize);
  // The new level, its experience and its gems are one outcome: stored together or not at all.
  ProgressBatch batch;
  batch.SetInt(kLevelKey, currentLevel);
  // Any remainder is still in the queue and is stored later, once it has been applied.
  batch.SetFloat(kXpKey, 0.f);
  const int64_t gems = int64_t{currentLevel} * kGemsPerLevel;
  // SaturatingAdd from 0 narrows the 64-bit product to an int without overflow.
  if (MoneyManager* money = MoneyManager::Instance.Get()) money->AddGems(SaturatingAdd(0, gems), false, &batch);
  // The commit comes before onLevelUp, so listeners run after the write has been attempted.
  batch.Commit();
  // Listeners: the inventory opens on its talent tab at level 2 (ScreenOpeners).
  onLevelUp.Invoke(currentLevel);
}

void ExperienceManager::StoreXp() {
  if (DataManager* data = dataManager()) data->SetFloat(kXpKey, currentXP);
}

void ExperienceManager::FinishQueue() {
  if (_xpQueue.empty()) return;
  // Killing the fill first matters: its completion would otherwise remove a queue entry this loop
  // has already handled.
  Tweens::Kill(this);  // the running fill ends without its completion
  while (!_xpQueue.empty()) {
    // A plain gain caught in mid-animation is already counted in currentXP, so it is only removed
    // and stored.
    if (_headApplied) {
      _xpQueue.pop_front();
      _headApplied = false;
      StoreXp();
      continue;
    }
    const float g = _xpQueue.front();
    if (currentXP + g >= currentXPMax) {
      ApplyLevelUpHead();  // its remainder joins the queue and is applied by this loop
      continue;
    }
    currentXP += g;
    _xpQueue.pop_front();
    StoreXp();
  }
  // The killed tween may have left the bar partway, so it is set to the final share.
  SetFill(currentXP / currentXPMax);
}

}  // namespace fs
