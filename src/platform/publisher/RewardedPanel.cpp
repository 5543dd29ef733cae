/*
 * Links a yes/no panel to OVManager: Start installs a prompt that keeps the caller's callback and
 * shows the panel, and both buttons lead to Answer, which hides it and passes on the choice.
 */
#include "platform/publisher/RewardedPanel.h"

#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"

namespace fs {

FS_COMPONENT(RewardedPanel) {
  type.Field("panel", &RewardedPanel::panel)
      .Field("accept", &RewardedPanel::accept)
      .Field("decline", &RewardedPanel::decline);
}

void RewardedPanel::Start() {
  if (panel) panel->SetActive(false);
  if (accept) accept->onClick.AddListener(this, [this] { Answer(true); });
  if (decline) decline->onClick.AddListener(this, [this] { Answer(false); });
  OVManager* ov = OVManager::instance.Get();
  if (!ov) return;
  ov->rewardedPrompt = [self = handle()](std::function<void(bool)> answer) {
    auto* p = static_cast<RewardedPanel*>(Object::Resolve(self));
    if (!p) {
      answer(false);  // no panel to ask with
      return;
    }
    p->_answer = std::move(answer);
    if (p->panel) p->panel->SetActive(true);
  };
}

void RewardedPanel::Answer(bool accepted) {
  if (!_answer) return;
  // The member is emptied before the call, so a second click finds nothing to answer, and a
  // request made inside the callback keeps its own.
  auto answer = std::move(_answer);
  _answer = nullptr;
  if (panel) panel->SetActive(false);
  answer(accepted);
}

}  // namespace fs
