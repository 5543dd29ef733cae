/*
 * Shows one quest in the window and turns the four buttons into calls on the quest engine.
 * SetUpPopUp keeps only the quest's Id in _quest; accepting and claiming pass that Id on later, so
 * no pointer into the quest list is held while the window is open. The stored status picks the
 * layout: accept and decline, or, for a Done quest, the two claims and the mark. Accept, Decline
 * and Claim hide the window at once, while the doubled claim hides it only after a successful
 * video.
 */
#include "quests/QuestPopUp.h"

#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/SoundManager.h"
#include "quests/QuestManager.h"
#include "quests/QuestTracker.h"

namespace fs {

FS_COMPONENT(QuestPopUp) {
  type.Base<OVBehaviour>()
      .Field("tDescription", &QuestPopUp::tDescription)
      .Field("questRewardsHolder", &QuestPopUp::questRewardsHolder)
      .Field("questRewardSlot", &QuestPopUp::questRewardSlot)
      .Field("bAccept", &QuestPopUp::bAccept)
      .Field("bDecline", &QuestPopUp::bDecline)
      .Field("bClaim", &QuestPopUp::bClaim)
      .Field("bClaimx2", &QuestPopUp::bClaimx2)
      .Field("doneMark", &QuestPopUp::doneMark);
}

namespace {

void ShowButton(const Ref<Button>& b, bool on) {
  if (Button* button = b.Get()) button->gameObject().SetActive(on);
}

}  // namespace

void QuestPopUp::Awake() {
  OVBehaviour::Awake();
  if (Button* b = bAccept.Get()) b->onClick.AddListener(this, [this] { Accept(); });
  if (Button* b = bDecline.Get()) b->onClick.AddListener(this, [this] { Decline(); });
  if (Button* b = bClaim.Get()) b->onClick.AddListener(this, [this] { Claim(); });
  if (Button* b = bClaimx2.Get()) b->onClick.AddListener(this, [this] { ClaimX2(); });
}

void QuestPopUp::SetUpPopUp(const Quest& quest) {
  _quest = quest.Id;
  if (Text* t = tDescription.Get()) t->SetText(quest.description);
  Transform* holder = questRewardsHolder.Get();
  QuestRewardSlot* templ = questRewardSlot.Get();
  if (holder && templ) {
    // Counts down and stops before index 0, because child 0 is the template the copies below are
    // made from: with 4 children it destroys 3, 2 and 1.
    for (int i = holder->childCount(); i-- > 1;) world().Destroy(&holder->GetChild(i)->gameObject());
    std::vector<QuestRewardSlot*> lines{templ};
    // The template serves as the first line, so three rewards need two copies. A copy that fails
    // is stored as null, which keeps the loop finite and the indexes in step with the rewards.
    while (lines.size() < quest.questRewards.size()) {
      GameObject* copy = world().Instantiate(templ->gameObject(), holder);
      lines.push_back(copy ? copy->GetComponent<QuestRewardSlot>() : nullptr);
    }
    for (size_t i = 0; i < quest.questRewards.size(); ++i)
      if (lines[i]) lines[i]->SetUpSlot(quest.questRewards[i]);
  }
  QuestManager* quests = QuestManager::Instance.Get();
  // With no quest engine this is false, so the window falls back to accept and decline.
  const bool done = quests && quests->StoredStatus(quest.Id) == QuestStatus::Done;
  ShowButton(bAccept, !done);
  ShowButton(bDecline, !done);
  ShowButton(bClaim, done);
  ShowButton(bClaimx2, done);
  gameObject().SetActive(true);
  if (done)
    AnimateDoneMark();
  else if (GameObject* mark = doneMark.Get())
    mark->SetActive(false);
}

void QuestPopUp::AnimateDoneMark() {
  GameObject* mark = doneMark.Get();
  if (!mark) return;
  mark->SetActive(true);
  Transform& t = mark->transform();
  // Ends a scaling still running from an earlier showing, which would otherwise fight the new one.
  // The mark then shrinks from 3.5 to 1 in 0.2 seconds, on unscaled time so that a stopped game
  // clock does not freeze it.
  Tweens::Kill(&t);
  t.SetLocalScale(Vector3{3.5f});
  Tweens::Scale(t, Vector3{1.f}, 0.2f).SetEase(Ease::InOutBounce).SetUnscaled();
}

void QuestPopUp::Accept() {
  Time::SetTimeScale(1.f);
  QuestManager* quests = QuestManager::Instance.Get();
  // An Id that is no longer in the list gives null: nothing is accepted, but the window still
  // closes.
  if (Quest* q = quests ? quests->GetQuest(_quest) : nullptr) quests->AcceptQuest(*q);
  Sound("GetQuest");
  Hide();
}

void QuestPopUp::Decline() {
  Time::SetTimeScale(1.f);
  Sound("ButtonBack");
  Hide();
}

void QuestPopUp::Claim() {
  Time::SetTimeScale(1.f);
  QuestManager* quests = QuestManager::Instance.Get();
  if (quests) quests->ClaimQuestRewards(_quest, 1);
  Sound("LevelUp");
  Hide();
}

void QuestPopUp::ClaimX2() {
  Time::SetTimeScale(1.f);
  OVManager* ov = ovManager();
  if (!ov) return;
  // The claim names the quest shown when the video was asked for: a later pop-up or claim cannot
  // redirect it, and a quest claimed meanwhile is refused with a warning.
  ov->RequestRewardedVideo([this, self = handle(), id = _quest](bool success) {
    // The callback may run after the window is destroyed, so the handle is resolved before any
    // member is used. A failed video changes nothing and leaves the window open with its claim
    // buttons.
    if (!success || !Object::Resolve(self)) return;
    Sound("LevelUp");
    if (OVManager* o = ovManager()) o->CustomEvent(10, 1);
    if (QuestManager* quests = QuestManager::Instance.Get()) quests->ClaimQuestRewards(id, 2);
    Hide();
  });
}

void QuestPopUp::Hide() { gameObject().SetActive(false); }

void QuestPopUp::Sound(const std::string& soundName) {
  OVManager* ov = ovManager();
  if (SoundManager* s = ov ? ov->soundManager.Get() : nullptr) s->PlayOneAudioSource("UI", soundName, 1.f, 1.f);
}

}  // namespace fs
