/*
 * Connects the home screen's buttons to the publisher layer and the play state, and polls
 * connectivity in LateUpdate.
 */
#include "core/MenuHome.h"

#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/ui/Button.h"

namespace fs {

FS_COMPONENT(MenuHome) {
  type.Base<AMenu>()
      .Field("bPlay", &MenuHome::bPlay)
      .Field("bSetting", &MenuHome::bSetting)
      .Operation("Play", &MenuHome::Play);
}

void MenuHome::Start() {
  if (Button* b = bPlay.Get()) b->onClick.AddListener(this, [this] { Play(); });
  if (Button* b = bSetting.Get())
    b->onClick.AddListener(this, [] {
      if (OVManager* ov = ovManager()) ov->ShowSettings();
    });
}

void MenuHome::LateUpdate() {
  OVManager* ov = ovManager();
  // The null test has to come first, since the other two call through ov. An advertisement skips
  // the check for this frame only; the next LateUpdate tries again.
  if (!ov || ov->IsInterstitialShowing() || ov->IsRewardedVideoShowing()) return;
  (void)ov->IsConnected();  // the publisher layer keeps its own record of the answer
}

void MenuHome::Play() { StateAfterInterstitial(States::Playing); }

}  // namespace fs
