#pragma once
// QuestStatus: where a quest stands. Stored as its number under "Queststatus_" + quest id, so the
// numbers are part of the progress format and never change.
namespace fs {

enum class QuestStatus : int { NotStarted = 0, InProgress = 1, Done = 2, Claimed = 3 };

}  // namespace fs
