/*
 * Takes one current quest from acceptance to payment and shows it on the HUD. AcceptQuest stores
 * it as current and in progress; counted events and delayed calls run CheckQuestStatus, which
 * marks it Done once the materials held and the event counters suffice; ClaimQuestRewards takes
 * the materials, pays the rewards and clears the current quest. The stored status decides, and
 * Quest::questStatus is a copy kept beside it. Start loads both the statuses and the current
 * quest's id, on which the checks and the HUD depend.
 */
#include "quests/QuestManager.h"

#include <algorithm>
#include <map>

#include "core/DataManager.h"
#include "core/Game.h"
#include "core/Map.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/SoundManager.h"
#include "progression/CollectableManager.h"
#include "progression/MoneyManager.h"
#include "progression/ProgressBatch.h"
#include "quests/QuestPopUp.h"
#include "quests/QuestTracker.h"
#include "quests/QuestTriggerEvent.h"

namespace fs {

FS_RECORD(RequiredEvent) {
  type.Field("requiredEvent", &RequiredEvent::requiredEvent)
      .Field("neededAmount", &RequiredEvent::neededAmount)
      .Field("icon", &RequiredEvent::icon);
}
FS_RECORD(QuestReward) {
  type.Field("questRewardType", &QuestReward::questRewardType)
      .Field("coins", &QuestReward::coins)
      .Field("gems", &QuestReward::gems)
      .Field("exp", &QuestReward::exp)
      .Field("rewardMaterials", &QuestReward::rewardMaterials)
      .Field("specialRewards", &QuestReward::specialRewards);
}
// questStatus is left out of the fields on purpose of its role: it is player progress, filled from
// the store in Start, not authored data.
FS_RECORD(Quest) {
  type.Field("Id", &Quest::Id)
      .Field("needToActivateItems", &Quest::needToActivateItems)
      .Field("questGiverName", &Quest::questGiverName)
      .Field("quesgiverIcon", &Quest::quesgiverIcon)
      .Field("description", &Quest::description)
      .Field("requieredMaterials", &Quest::requieredMaterials)
      .Field("specialRequirement", &Quest::specialRequirement)
      .Field("questRewards", &Quest::questRewards);
}
FS_COMPONENT(QuestManager) {
  type.Base<OVBehaviour>()
      .Field("QuestList", &QuestManager::QuestList)
      .Field("instaShowRewardsOnCompletion", &QuestManager::instaShowRewardsOnCompletion)
      .Field("questPopUp", &QuestManager::questPopUp)
      .Field("bQuest", &QuestManager::bQuest)
      .Field("bquestInitPos", &QuestManager::bquestInitPos)
      .Field("bquestshowPos", &QuestManager::bquestshowPos)
      .Field("questTraker", &QuestManager::questTraker)
      .Field("trackersParent", &QuestManager::trackersParent)
      .Field("bubbleNotif", &QuestManager::bubbleNotif)
      .Field("questGiverIcon", &QuestManager::questGiverIcon)
      .Field("tQuestGiverName", &QuestManager::tQuestGiverName)
      .Field("notifGreen", &QuestManager::notifGreen)
      .Field("questBtIcon", &QuestManager::questBtIcon)
      .Operation("ToggleTrackers", &QuestManager::ToggleTrackers);
}

namespace {

constexpr const char* kStatusPrefix = "Queststatus_";
constexpr float kTrackersAutoHide = 2.f;
constexpr float kBubbleSeconds = 5.f;

void Show(const Ref<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}

// The sum of the lines of `list` naming `item`.
int Needed(const RequirementList& list, CollectableItems item) {
  // Summed in 64 bits and capped at INT32_MAX, so large repeated lines cannot overflow, and
  // negative counts add nothing. Lines of 3 and 2 for the same item give 5.
  int64_t n = 0;
  for (const RequieredMaterials& line : list)
    if (line.item == item) n += std::max(0, line.neededCount);
  return static_cast<int>(std::min<int64_t>(n, INT32_MAX));
}

}  // namespace

// ---- life cycle

void QuestManager::Awake() {
  OVBehaviour::Awake();
  InitSingleton(Instance);
}

void QuestManager::Start() {
  DataManager* data = dataManager();
  for (Quest& q : QuestList) q.questStatus = data ? data->GetQuestStatus(q.Id) : QuestStatus::NotStarted;
  currentQuest = data ? data->GetCurrentQuest() : std::string();
  // An id that has no quest in the list is dropped from memory only; this step does not rewrite
  // the stored value.
  if (!currentQuest.empty() && !GetQuest(currentQuest)) {
    Log::Warning(name() + ": the stored current quest '" + currentQuest +
                 "' is not in the quest list; no quest is current");
    currentQuest.clear();
  }
  if (Button* b = bQuest.Get()) b->onClick.AddListener(this, [this] { ToggleTrackers(); });
  Map::onMapStart.AddListener(this, [this](Map&) { CheckQuestItemsActivation(); });
  // A map may have started before the listener above was added, so the check also runs once
  // directly.
  CheckQuestItemsActivation();
  RefreshQuestButton();
  Show(notifGreen, false);
  Show(bubbleNotif, false);
  _started = true;
  InvokeCallback(kFirstCheckDelay, [this] { CheckQuestStatus(); });
}

void QuestManager::OnDestroyNotQuitting() {
  // Only the registered instance empties the slot; a duplicate being destroyed must not unregister
  // the one in use.
  if (Instance.Get() == this) Instance = {};
}

// ---- queries

Quest* QuestManager::GetQuest(const std::string& Id) {
  // The result points into QuestList itself, so it must not be kept across a change to that
  // vector. If two quests shared an id, the first would win.
  for (Quest& q : QuestList)
    if (q.Id == Id) return &q;
  return nullptr;
}

QuestStatus QuestManager::StoredStatus(const std::string& Id) const {
  DataManager* data = dataManager();
  return data ? data->GetQuestStatus(Id) : QuestStatus::NotStarted;
}

bool QuestManager::CheckAllMaterialCollected(const Quest& quest) const {
  // Quests that ask only for events pass here without needing a CollectableManager.
  if (quest.requieredMaterials.empty()) return true;
  CollectableManager* items = CollectableManager::Instance.Get();
  return items && items->CheckItemsExist(quest.requieredMaterials);
}

bool QuestManager::CheckAllSpecialRequirementCollected(const Quest& quest) const {
  DataManager* data = dataManager();
  // Without a data manager each counter reads 0, so a positive amount fails. A quest with no
  // special requirements passes.
  for (const RequiredEvent& e : quest.specialRequirement)
    if ((data ? data->GetQuestSpecialRequirement(e.requiredEvent) : 0) < e.neededAmount) return false;
  return true;
}

bool QuestManager::CheckQuestCompleted(const Quest& quest) const {
  return CheckAllMaterialCollected(quest) && CheckAllSpecialRequirementCollected(quest);
}

// ---- engine

void QuestManager::SetQuestStatus(Quest& quest, QuestStatus status) {
  // The copy and the stored value change together. StoredStatus and the claim read the store, so
  // setting the field alone would not move the quest on.
  quest.questStatus = status;
  if (DataManager* data = dataManager()) data->SetQuestStatus(quest.Id, status);
}

void QuestManager::AcceptQuest(Quest& quest) {
  _notifIsShown = false;
  currentQuest = quest.Id;
  currentQuestCompleted = false;
  if (DataManager* data = dataManager()) data->SetCurrentQuest(quest.Id);
  SetQuestStatus(quest, QuestStatus::InProgress);
  RefreshQuestButton();
  Show(notifGreen, false);
  Analytics(7);
  CheckQuestItemsActivation();
  // The player may already hold everything the quest asks for, in which case no further event
  // would trigger the check.
  InvokeCallback(kAcceptCheckDelay, [this] { CheckQuestStatus(); });
}

void QuestManager::CheckQuestItemsActivation() {
  Quest* quest = HasQuest() ? GetQuest(currentQuest) : nullptr;
  Game* g = game();
  Map* m = g ? g->map.Get() : nullptr;
  if (!quest || !quest->needToActivateItems || !m) return;
  // Every activatable trigger of the map, whatever quest it serves.
  for (QuestTriggerEvent* t : m->gameObject().GetComponentsInChildren<QuestTriggerEvent>(true))
    if (t->isActivatable) t->gameObject().SetActive(true);
}

void QuestManager::CheckQuestStatus() {
  if (!HasQuest()) return;
  Quest* quest = GetQuest(currentQuest);
  if (!quest) return;
  // The Claimed test keeps a paid quest from falling back to Done, which would let it be claimed
  // again.
  if (!CheckQuestCompleted(*quest) || StoredStatus(quest->Id) == QuestStatus::Claimed) return;
  Sound("QuestCompleted");
  currentQuestCompleted = true;
  SetQuestStatus(*quest, QuestStatus::Done);
  if (instaShowRewardsOnCompletion) {
    // The id is captured rather than the pointer, and the quest is looked up again when the
    // deferred call runs.
    const std::string id = quest->Id;
    InvokeCallback(0.f, [this, id] { SetUpQuestPopUp(id); });
  } else {
    ShowBubbleNotif(*quest);
  }
  Analytics(8);
}

bool QuestManager::ClaimQuestRewards(const std::string& Id, int count) {
  Quest* quest = GetQuest(Id);
  if (!quest) {
    Log::Warning(name() + ": no quest '" + Id + "' to claim");
    return false;
  }
  if (StoredStatus(Id) != QuestStatus::Done) {
    Log::Warning(name() + ": quest '" + Id + "' is not done; nothing is claimed");
    return false;
  }
  // Materials can be spent between completion and claim, so a stored Done is not enough and the
  // requirements are tested again.
  if (!CheckQuestCompleted(*quest)) {
    Log::Warning(name() + ": quest '" + Id + "' no longer has its requirements; nothing is claimed");
    return false;
  }
  // count multiplies the rewards, not the requirements, which are taken once: count 2 with a 50
  // coin line pays 100. Zero or less is treated as 1.
  count = std::max(1, count);
  CollectableManager* items = CollectableManager::Instance.Get();
  MoneyManager* money = MoneyManager::Instance.Get();
  // Payment, rewards, event counters and the Claimed status are gathered here and written by the
  // Commit below, so they belong to one claim and not to separate saves.
  ProgressBatch batch;
  // The requirements are paid first (all or nothing), then the rewards join the same transaction.
  if (!quest->requieredMaterials.empty() &&
      (!items || !items->TryPay(quest->requieredMaterials, CollectableManager::GemPool::StoredItem, &batch))) {
    Log::Warning(name() + ": quest '" + Id + "' could not take its requirements; nothing is claimed");
    return false;
  }
  std::map<CollectableItems, int> materials;  // material rewards, counted after the payment
  for (const QuestReward& r : quest->questRewards) {
    switch (r.questRewardType) {
      case QuestRewardType::Coins:
        if (money) money->AddCoins(count * r.coins, false, &batch);
        break;
      case QuestRewardType::Gems:
        if (money) money->AddGems(count * r.gems, false, &batch);
        break;
      case QuestRewardType::Materials:
        // Lines for the same item are added up first because the write below sets an absolute
        // count; with one write per line, the last would replace the others.
        materials[r.rewardMaterials.item] += count * std::max(0, r.rewardMaterials.neededCount);
        break;
      case QuestRewardType::Exp:
      case QuestRewardType::Specials: break;  // carried by the data, not paid
    }
  }
  for (const auto& [item, amount] : materials) {
    if (item == CollectableItems::None || amount <= 0) continue;
    // A material line that names Coin is paid through MoneyManager, as coins are not kept as an
    // item count here.
    if (item == CollectableItems::Coin) {
      if (money) money->AddCoins(amount, false, &batch);
      continue;
    }
    // The payment is still waiting in the batch, so GetCount returns the amount from before it and
    // the cost is subtracted by hand. Holding 10, paying 4 and earning 3 writes 6 + 3 = 9; writing
    // 10 + 3 would hand the 4 back.
    const int held = CollectableManager::GetCount(item) - Needed(quest->requieredMaterials, item);
    batch.SetInt("Item_" + ItemName(item), SaturatingAdd(std::max(0, held), amount));
  }
  // Counters are shared by key, so they return to 0 here; otherwise a later quest with the same
  // key would start partly or fully met.
  for (const RequiredEvent& e : quest->specialRequirement) batch.SetInt(e.requiredEvent, 0);
  batch.SetInt(kStatusPrefix + quest->Id, static_cast<int>(QuestStatus::Claimed));
  batch.Commit();
  // The batch has already written the status, so only the copy in the list needs to follow.
  quest->questStatus = QuestStatus::Claimed;
  // A Done quest need not be the current one. Claiming it then leaves the current quest, its
  // button and its trackers untouched.
  if (currentQuest == quest->Id) {
    currentQuest.clear();
    if (DataManager* data = dataManager()) data->SetCurrentQuest("");
    currentQuestCompleted = false;
    RefreshQuestButton();
    HideTrackers();
  }
  Analytics(9);
  return true;
}

void QuestManager::SetUpQuestPopUp(const std::string& questID) {
  Quest* quest = GetQuest(questID);
  QuestPopUp* popUp = questPopUp.Get();
  if (!quest || !popUp) {
    Log::Warning(name() + ": no quest pop-up for '" + questID + "'");
    return;
  }
  popUp->SetUpPopUp(*quest);
}

void QuestManager::CountEvent(const std::string& key) {
  PlayCollectionFeedBack();
  // The counter is raised before the check, which reads it back from the data manager, so the
  // event that reaches the needed amount completes the quest in the same call.
  if (DataManager* data = dataManager()) data->IncreaseQuestSpecialRequirement(key);
  CheckQuestStatus();
}

// ---- HUD

void QuestManager::RefreshQuestButton() {
  if (Button* b = bQuest.Get()) b->gameObject().SetActive(HasQuest());
}

void QuestManager::ToggleTrackers() {
  if (_trackersVisible)
    HideTrackers();
  else
    ShowTrackers();
}

void QuestManager::SetUpTrakers(const Quest& quest) {
  Transform* parent = trackersParent.Get();
  QuestTracker* templ = questTraker.Get();
  if (!parent || !templ) return;
  // The first tracker stays; the others are rebuilt.
  for (int i = parent->childCount(); i-- > 1;) world().Destroy(&parent->GetChild(i)->gameObject());
  // The first tracker is both the template and the first line. Two materials and one event want 3
  // lines, so two copies are made.
  std::vector<QuestTracker*> lines{templ};
  const size_t wanted = quest.requieredMaterials.size() + quest.specialRequirement.size();
  while (lines.size() < wanted) {
    GameObject* copy = world().Instantiate(templ->gameObject(), parent);
    lines.push_back(copy ? copy->GetComponent<QuestTracker>() : nullptr);
  }
  // One index runs through both loops, materials first and then events. It advances even where a
  // copy failed and the line is null, so the later requirements keep their places.
  size_t i = 0;
  for (const RequieredMaterials& m : quest.requieredMaterials) {
    const int held = m.item == CollectableItems::Coin
                         ? (MoneyManager::Instance ? MoneyManager::Instance->playerCoins : 0)
                         : CollectableManager::GetCount(m.item);
    if (QuestTracker* t = lines[i++]) t->SetUp(ItemName(m.item), held, m.neededCount);
  }
  DataManager* data = dataManager();
  for (const RequiredEvent& e : quest.specialRequirement)
    if (QuestTracker* t = lines[i++])
      t->SetUp(e.icon, data ? data->GetQuestSpecialRequirement(e.requiredEvent) : 0, e.neededAmount);
}

void QuestManager::ShowTrackers() {
  Quest* quest = HasQuest() ? GetQuest(currentQuest) : nullptr;
  if (!quest) return;
  // The lines are rebuilt on each opening, so the amounts are those held at that moment; they do
  // not follow later changes while the panel is open.
  SetUpTrakers(*quest);
  Button* b = bQuest.Get();
  if (b)
    if (Transform* to = bquestshowPos.Get()) b->transform().SetPosition(to->position());
  if (Transform* parent = trackersParent.Get()) parent->gameObject().SetActive(true);
  _trackersVisible = true;
  // The button may have closed the trackers before the delay is over; if they are still closed
  // then, the flag makes this call do nothing.
  InvokeCallback(kTrackersAutoHide, [this] {
    if (_trackersVisible) HideTrackers();
  });
}

// May run while the trackers are already hidden, as ClaimQuestRewards calls it without asking.
// Each step sets a final state, so repeating it is harmless.
void QuestManager::HideTrackers() {
  if (Button* b = bQuest.Get())
    if (Transform* to = bquestInitPos.Get()) b->transform().SetPosition(to->position());
  if (Transform* parent = trackersParent.Get()) parent->gameObject().SetActive(false);
  _trackersVisible = false;
}

void QuestManager::ShowBubbleNotif(const Quest& quest) {
  // CheckQuestStatus can find the same quest complete more than once. The flag stays set after the
  // bubble hides, so the notice is not repeated; AcceptQuest clears it for the next quest.
  if (_notifIsShown) return;
  Show(notifGreen, true);
  if (Image* icon = questGiverIcon.Get()) icon->SetSprite(quest.quesgiverIcon);
  if (Text* t = tQuestGiverName.Get()) t->SetText(quest.questGiverName);
  Show(bubbleNotif, true);
  _notifIsShown = true;
  // Only the bubble is timed. The green mark stays on, and AcceptQuest switches it off.
  InvokeCallback(kBubbleSeconds, [this] { Show(bubbleNotif, false); });
}

void QuestManager::PlayCollectionFeedBack() {
  if (Transform* icon = questBtIcon.Get()) icon->SetLocalScale(Vector3{1.f});
}

void QuestManager::Sound(const std::string& soundName, float volume, float pitch) {
  OVManager* ov = ovManager();
  // With either manager missing the sound is skipped, so quest progress does not depend on audio.
  if (SoundManager* s = ov ? ov->soundManager.Get() : nullptr) s->PlayOneAudioSource("UI", soundName, volume, pitch);
}

// Callers here pass 7 when a quest is accepted, 8 when it is found complete and 9 when it is
// claimed.
void QuestManager::Analytics(int counter) {
  if (OVManager* ov = ovManager()) ov->CustomEvent(counter, 1);
}

}  // namespace fs
