#pragma once
// SettingManager: the settings panel. Toggles the player's sound effects, music and vibration
// (a button is shown only where the publisher configuration's flag is on), shows the language row
// when the game offers more than one language, and the version label. Registers itself in the
// publisher root as `settingManager` and opens on its settings request.
#include <string>

#include "core/OVBehaviour.h"
#include "platform/math/Color.h"

namespace fs {

class Button;
class Text;

class SettingManager : public OVBehaviour {
 public:
  static constexpr const char* kSdkVersion = "1.0.0";  // the publisher layer's version
  static constexpr float kDoubleTapSeconds = 0.3f;
  static inline const Color kOn{1.f, 1.f, 1.f, 1.f};
  static inline const Color kOff{0.7f, 0.7f, 0.7f, 1.f};

  // ---- designer fields
  Ref<GameObject> panel;  // shown by Show(); empty: this object
  Ref<Button> bSound, bMusic, bVibration, bLanguage;
  Ref<GameObject> buttonsRow;  // shown when at least one of the four buttons is
  Ref<Text> tVersion;
  Ref<Button> bVersion;  // the version label's tap area
  Ref<Button> bClose, bBackdrop, bPrivacy;

  // ---- life cycle
  void Awake() override;  // registration, flags, version label
  void Start() override;  // language row, button row, button actions

  void OnDestroy() override;  // an open panel gives the game its time back

  // ---- panel
  // Show pauses the game (time scale 0) until Hide gives it back the time scale it had.
  void Show();
  void Hide();
  bool shown() const;
  // Button actions.
  void ClickSound();
  void ClickMusic();
  void ClickVibration();
  void ClickLanguage();
  void ClickVersion();
  void ClickPrivacy();
  // Tints each shown toggle white when its setting is on, grey when off.
  void UpdateIHM();
  std::string VersionText() const;

 private:
  GameObject* PanelObject() const;
  float _lastVersionTap = -1.f;
  bool _paused = false;          // this panel set the time scale to 0
  float _resumeTimeScale = 1.f;  // the time scale to give back at Hide
};

}  // namespace fs
