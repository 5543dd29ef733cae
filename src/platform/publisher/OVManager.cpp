/*
 * Answers the game's advertising and analytics calls on the spot. Interstitials continue at once,
 * while rewarded videos are decided by the player's prompt or by the policy. Game events go
 * through Notice to the log and, when a path is set, to a file that all managers share and that is
 * flushed on pause, quit and destruction.
 */
#include "platform/publisher/OVManager.h"

#include <cstdio>

#include "platform/resources/Registry.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/LogFile.h"
#include "platform/runtime/World.h"

namespace fs {

FS_COMPONENT(OVManager) {
  type.Field("config", &OVManager::config).Operation("ShowSettings", &OVManager::ShowSettings);
}

namespace {
// One file for the run, opened at the first notice and again when the path changes.
struct Analytics {
  LogFile file;
  std::string refusedPath;  // the path that could not be opened (said once)
};
// Built at the first call and kept in a static, so the open file and the refused path outlast any
// one OVManager.
Analytics& TheAnalytics() {
  static Analytics a;
  return a;
}
}  // namespace

void OVManager::Awake() { instance = this; }

void OVManager::OnApplicationPause(bool paused) {
  if (paused) FlushAnalytics();
}
void OVManager::OnApplicationQuit() { FlushAnalytics(); }
void OVManager::OnDestroy() { FlushAnalytics(); }

void OVManager::FlushAnalytics() { TheAnalytics().file.Flush(); }

void OVManager::RequestInterstitial(std::function<void()> continuation, float, bool) {
  Log::Info("[OVAds] interstitial requested: none shown");
  // Calling an empty std::function throws, hence the test.
  if (continuation) continuation();
}

void OVManager::RequestRewardedVideo(std::function<void(bool)> onResult) {
  if (_rewardedPending) {
    // One prompt at a time: a second request while one is open fails at once.
    Log::Info("[OVAds] rewarded video refused: one is already open");
    if (onResult) onResult(false);
    return;
  }
  auto answer = [this, handle = handle(), onResult = std::move(onResult)](bool success) {
    // The prompt may answer after this manager is gone, so the handle is resolved before the
    // member is touched; onResult runs either way. The flag is cleared first so that onResult can
    // request another video.
    if (Object::Resolve(handle)) _rewardedPending = false;
    Log::Info(std::string("[OVAds] rewarded video ") + (success ? "watched" : "declined"));
    if (onResult) onResult(success);
  };
  if (rewardedPrompt && askPlayer) {
    _rewardedPending = true;
    // The prompt answers once; a second answer is ignored.
    auto once = std::make_shared<bool>(false);
    // The flag sits behind a shared_ptr because std::function may be copied, and each copy must
    // see the same answer.
    rewardedPrompt([answer, once](bool success) {
      if (*once) return;
      *once = true;
      answer(success);
    });
    return;
  }
  // Alternate grants on even counts: the first request succeeds, the second fails, the third
  // succeeds. Requests answered by the prompt are not counted.
  bool success = rewardedPolicy == RewardedPolicy::Grant ||
                 (rewardedPolicy == RewardedPolicy::Alternate && _rewardedCount % 2 == 0);
  ++_rewardedCount;
  answer(success);
}

void OVManager::GameStarted(int level) { Notice("game_started", "\"level\":" + std::to_string(level)); }

void OVManager::GameFinished(bool completed, int score) {
  Notice("game_finished",
         std::string("\"completed\":") + (completed ? "true" : "false") + ",\"score\":" + std::to_string(score));
}

void OVManager::CustomEvent(int number, int amount) {
  Notice("custom_event_" + std::to_string(number), "\"amount\":" + std::to_string(amount));
}

void OVManager::ShowSettings() { onShowSettings.Invoke(); }

void OVManager::ShowMediationDebugger() { Log::Info("[OVAds] no advertising mediation in this build"); }

// Both strings go into the JSON line unescaped, so they must already be valid JSON text, and
// fields must not be empty. GameStarted(3) passes "level":3, which follows the event and time
// entries.
void OVManager::Notice(const std::string& name, const std::string& fields) {
  Log::Info("[OVAnalytics] " + name + " {" + fields + "}");
  Analytics& a = TheAnalytics();
  // Clearing the path during the run closes the file, and later notices are only logged.
  if (analyticsFile.empty()) {
    a.file.Close();
    return;
  }
  if (!a.file.isOpen() || a.file.path() != analyticsFile) {
    // A refused path is not tried again until another path has been opened or refused in its
    // place.
    if (a.refusedPath == analyticsFile) return;
    std::string error;
    if (!a.file.Open(analyticsFile, error)) {
      // Once: a read-only data folder must not add a line per event.
      a.refusedPath = analyticsFile;
      Log::Warning("[OVAnalytics] cannot write to the analytics file \"" + analyticsFile + "\" (" + error +
                   "); notices of this run are only logged");
      return;
    }
    a.refusedPath.clear();
  }
  std::string line =
      "{\"event\":\"" + name + "\",\"time\":" + std::to_string(Application::WallClockSeconds()) + "," + fields + "}\n";
  a.file.Write(line);
}

}  // namespace fs
