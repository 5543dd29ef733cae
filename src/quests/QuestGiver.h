#pragma once
// QuestGiver: a character that gives one quest. It plays conversations[status of its quest]
// (NotStarted, InProgress, Done, Claimed), or conversations[4] while the player holds another quest;
// its action opens the quest pop-up of its own quest.
#include <string>
#include <vector>

#include "quests/People.h"

namespace fs {

class QuestGiver : public People {
 public:
  static constexpr int kOtherQuest = 4;
  std::string questID;
  std::vector<TemplateRef<Conversation>> conversations;

  Conversation* ConversationToPlay() override;
  void ActionEnd() override;
  int ConversationIndex() const;  // the index ConversationToPlay uses
};

}  // namespace fs
