#pragma once
// QuestManager: the quest engine (single instance, QuestManager::Instance) and the HUD's quest button,
// trackers and completion bubble.
// - The player holds at most one quest, the current quest ("CURRENTQUEST"); each quest's status is
//   stored under "Queststatus_" + Id; counted events are global counters stored under their own key.
// - A stored current quest that is not in the list is no current quest (one warning).
// - A claim acts on the quest it names (the one its pop-up shows), only while that quest is Done and
//   its requirements still hold; the payment, the rewards, the counters' reset and the status are
//   stored in one transaction. The current quest is cleared only when it is the claimed quest.
#include <string>
#include <vector>

#include "core/OVBehaviour.h"
#include "quests/Quest.h"

namespace fs {

class Button;
class Image;
class QuestPopUp;
class QuestTracker;
class Text;
class Transform;

class QuestManager : public OVBehaviour {
 public:
  static inline Ref<QuestManager> Instance;
  static constexpr float kFirstCheckDelay = 3.f;   // after the engine starts
  static constexpr float kAcceptCheckDelay = 2.f;  // after a quest is accepted

  // ---- designer fields
  std::vector<Quest> QuestList;
  bool instaShowRewardsOnCompletion = false;
  Ref<QuestPopUp> questPopUp;
  Ref<Button> bQuest;                           // the quest button
  Ref<Transform> bquestInitPos, bquestshowPos;  // the button's rest and open positions
  Ref<QuestTracker> questTraker;                // the template tracker (first under trackersParent)
  Ref<Transform> trackersParent;
  Ref<GameObject> bubbleNotif;  // the completion bubble
  Ref<Image> questGiverIcon;
  Ref<Text> tQuestGiverName;
  Ref<GameObject> notifGreen;  // the green mark on the button
  Ref<Transform> questBtIcon;

  // ---- state
  std::string currentQuest;  // Id of the current quest; empty when none
  bool currentQuestCompleted = false;
  bool _notifIsShown = false;
  bool _trackersVisible = false;

  // ---- life cycle
  void Awake() override;  // the single-instance rule
  void Start() override;  // statuses and the current quest from the store; a check 3 s later
  void OnDestroyNotQuitting() override;

  // ---- queries
  Quest* GetQuest(const std::string& Id);  // the first quest with that Id, or none
  bool HasQuest() const { return !currentQuest.empty(); }
  bool CheckQuestCompleted(const Quest& quest) const;
  bool CheckAllMaterialCollected(const Quest& quest) const;
  bool CheckAllSpecialRequirementCollected(const Quest& quest) const;
  // The stored status of a quest id (an unknown number reads NotStarted).
  QuestStatus StoredStatus(const std::string& Id) const;

  // ---- engine
  void AcceptQuest(Quest& quest);
  // Tests the current quest; a complete one becomes Done (and plays, notifies, counts again at
  // every later check until it is claimed).
  void CheckQuestStatus();
  // Pays and closes quest `Id` (count 2: the doubled claim). False, with a warning, when that quest
  // is not Done or its requirements no longer hold: then nothing changes.
  bool ClaimQuestRewards(const std::string& Id, int count);
  void SetQuestStatus(Quest& quest, QuestStatus status);
  // Switches on the trigger objects of the map when the current quest asks for it.
  void CheckQuestItemsActivation();
  void SetUpQuestPopUp(const std::string& questID);
  // A quest trigger counted: raises its counter, plays the button's feedback, checks the quest.
  void CountEvent(const std::string& key);

  // ---- HUD
  void ToggleTrackers();
  void SetUpTrakers(const Quest& quest);
  void ShowTrackers();
  void HideTrackers();
  void ShowBubbleNotif(const Quest& quest);
  void PlayCollectionFeedBack();
  void RefreshQuestButton();  // visible exactly while a quest is current

 private:
  void Sound(const std::string& name, float volume = 1.f, float pitch = 1.f);
  void Analytics(int counter);
  bool _started = false;
};

}  // namespace fs
