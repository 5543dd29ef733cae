/*
 * Chooses a giver's conversation from the stored status of its quest and, when the talk's action
 * fires, ends the talk and opens that quest's pop-up.
 */
#include "quests/QuestGiver.h"

#include "platform/resources/Registry.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "quests/Conversation.h"
#include "quests/QuestManager.h"

namespace fs {

FS_COMPONENT(QuestGiver) {
  type.Base<People>().Field("questID", &QuestGiver::questID).Field("conversations", &QuestGiver::conversations);
}

int QuestGiver::ConversationIndex() const {
  QuestManager* quests = QuestManager::Instance.Get();
  if (!quests) return 0;
  // Another current quest outranks this one's own status: while quest A is current, the giver of B
  // returns 4 even if B is Done.
  if (quests->HasQuest() && quests->currentQuest != questID) return kOtherQuest;
  return static_cast<int>(quests->StoredStatus(questID));  // 0..3: an unknown stored number reads 0
}

Conversation* QuestGiver::ConversationToPlay() {
  const int i = ConversationIndex();
  // A null result makes Interract return before it stops the player.
  if (i >= static_cast<int>(conversations.size()) || !conversations[i]) {
    Log::Warning(gameObject().name() + ": no conversation " + std::to_string(i));
    return nullptr;
  }
  return conversations[i].Get();
}

void QuestGiver::ActionEnd() {
  People::ActionEnd();  // the sound, and the talk ends (no named action on a giver)
  if (QuestManager* quests = QuestManager::Instance.Get()) quests->SetUpQuestPopUp(questID);
}

}  // namespace fs
