#pragma once
// OVManager: the publisher service root. One copy is made from the "OVManager" template before the
// first scene and lives for the whole run; game components reach it through their registry.
// There is no advertising network and nothing leaves the machine:
// - an interstitial request runs its continuation exactly once, at once (no advertisement is shown);
// - a rewarded-video request answers its callback exactly once, by the rewarded policy (headless
//   runs: grant, deny or alternate; the window asks the player with a small panel, when one is set);
// - analytics notices are logged and appended as JSON lines to the analytics file, when one is set.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/publisher/OVConfig.h"
#include "platform/runtime/Event.h"
#include "platform/scene/Component.h"

namespace fs {

class SoundManager;
class SettingManager;

enum class RewardedPolicy { Grant, Deny, Alternate };

class OVManager : public Component {
 public:
  // The root's own static instance, set in its creation step.
  static inline Ref<OVManager> instance;
  // Run-wide settings the app chooses before the root is made.
  static inline RewardedPolicy rewardedPolicy = RewardedPolicy::Grant;
  // Empty: notices are only logged. The file is kept open and buffered (written on pause, quit and
  // when its buffer fills) and rotated at 8 MB; a file that cannot be opened is said once per path.
  static inline std::string analyticsFile;
  static inline bool askPlayer = false;  // the window is open: rewarded videos ask through the prompt

  // ---- designer fields
  Ref<OVConfig> config;  // feature flags; a missing config reads as everything on

  // ---- services (they register themselves when they are created)
  Ref<SoundManager> soundManager;
  Ref<SettingManager> settingManager;

  // ---- life cycle
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  // Writes the buffered notices to the analytics file.
  static void FlushAnalytics();

  // ---- advertising
  // Runs `continuation` exactly once: at once when no advertisement is shown (always, here).
  void RequestInterstitial(std::function<void()> continuation, float delay = 0.f, bool forced = false);
  // Answers `onResult` exactly once with success (reward granted) or failure. In the window (askPlayer)
  // the prompt (the "Bonus" panel) decides; otherwise the rewarded policy does.
  void RequestRewardedVideo(std::function<void(bool success)> onResult);
  bool IsInterstitialShowing() const { return false; }
  bool IsRewardedVideoShowing() const { return _rewardedPending; }
  // The window's prompt: shows a panel and calls `answer` once with the player's choice.
  std::function<void(std::function<void(bool)> answer)> rewardedPrompt;

  // ---- analytics
  void GameStarted(int level);
  void GameFinished(bool completed, int score);
  void CustomEvent(int number, int amount);

  // ---- connectivity (cheap; never blocks a frame)
  bool IsConnected() const { return true; }

  // ---- configuration and screens
  bool SoundEffectEnabled() const { return !config || config->SoundEffect; }
  bool SoundMusicEnabled() const { return !config || config->SoundMusic; }
  bool VibrationEnabled() const { return !config || config->Vibration; }
  bool HasLog(ActiveLogs log) const { return config && config->HasLog(log); }
  // Opens the settings panel (the sound service connects to this).
  Event<> onShowSettings;
  void ShowSettings();
  void ShowMediationDebugger();

 private:
  void Notice(const std::string& name, const std::string& jsonFields);
  bool _rewardedPending = false;
  int _rewardedCount = 0;
};

}  // namespace fs
