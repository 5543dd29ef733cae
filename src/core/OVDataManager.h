#pragma once
// OVDataManager: the publisher layer's settings store, on the same device store and with the same
// access layer as the progress store (logical key + "1"). It lives on the publisher root object and
// is reached through `instance`. Each sound setting is an int 1 (on) or 0 (off), default 1, and reads
// as on only when the stored int is exactly 1.
#include <array>
#include <string>
#include <string_view>

#include "core/ADataManager.h"

namespace fs {

class OVDataManager : public ADataManager {
 public:
  // The settings store of the run, set in its creation step.
  static inline Ref<OVDataManager> instance;

  // ---- keys
  static constexpr std::string_view SOUNDEFFECT = "SOUNDEFFECT";
  static constexpr std::string_view SOUNDMUSIC = "SOUNDMUSIC";
  static constexpr std::string_view VIBRATION = "VIBRATION";
  static constexpr std::string_view LANGUAGE = "LANGUAGE";
  static constexpr std::string_view DEFAULT_LANGUAGE = "EN";
  static constexpr std::array<std::string_view, 4> SETTINGS_KEYS = {SOUNDEFFECT, SOUNDMUSIC, VIBRATION, LANGUAGE};
  // The publisher layer's own counters and consent flags in the same store; game keys never use them.
  static constexpr std::array<std::string_view, 12> PUBLISHER_KEYS = {"OV_PLAYER_LAUNCH_COUNT", "OV_PLAYER_GAME_COUNT",
                                                                      "ADVERTISING_ID",         "IOS_CONSENT_SHOWN",
                                                                      "OV_PLAYER_SAMPLE",       "GDPR_ADS",
                                                                      "GDPR_ANALYTICS",         "INTERSTITIALS_NB",
                                                                      "REWARDEDS_NB",           "TIMESTAMP",
                                                                      "LEVEL_PLAYED",           "LEVEL_WON"};

  // ---- life cycle
  void Awake() override;  // sets instance

  // ---- sound settings
  bool GetSoundEffect() const;
  bool GetSoundMusic() const;
  bool GetVibration() const;
  // Store 1 minus the current reading.
  void ToggleSoundEffect();
  void ToggleSoundMusic();
  void ToggleVibration();
  // Store 1 or 0.
  void SetSoundEffect(bool enable);
  void SetSoundMusic(bool enable);
  void SetVibration(bool enable);

  // ---- language
  std::string GetLanguage() const;  // default "EN"
  void SetLanguage(std::string_view language);
};

}  // namespace fs
