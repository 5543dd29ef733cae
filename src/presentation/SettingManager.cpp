/*
 * Runs the settings panel: it changes the player's settings through OVDataManager and stops the
 * world clock while the panel is open. Awake registers with the publisher root and decides which
 * buttons are active; Start relies on that to show or hide the row, then connects the clicks. The
 * toggle handlers change the stored setting first and then call UpdateIHM, which reads it back and
 * repaints the buttons. `_paused` and `_resumeTimeScale` tie Show, Hide and OnDestroy together, so
 * that the time scale is given back once.
 */
#include "presentation/SettingManager.h"

#include "core/OVDataManager.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/SettingToggle.h"
#include "presentation/SoundManager.h"
#include "presentation/VibrationManager.h"

namespace fs {

FS_COMPONENT(SettingManager) {
  type.Base<OVBehaviour>()
      .Field("panel", &SettingManager::panel)
      .Field("bSound", &SettingManager::bSound)
      .Field("bMusic", &SettingManager::bMusic)
      .Field("bVibration", &SettingManager::bVibration)
      .Field("bLanguage", &SettingManager::bLanguage)
      .Field("buttonsRow", &SettingManager::buttonsRow)
      .Field("tVersion", &SettingManager::tVersion)
      .Field("bVersion", &SettingManager::bVersion)
      .Field("bClose", &SettingManager::bClose)
      .Field("bBackdrop", &SettingManager::bBackdrop)
      .Field("bPrivacy", &SettingManager::bPrivacy)
      .Operation("Show", &SettingManager::Show)
      .Operation("Hide", &SettingManager::Hide);
}

namespace {

void ShowButton(const Ref<Button>& b, bool show) {
  if (Button* button = b.Get()) button->gameObject().SetActive(show);
}

// Reads the button's own flag, not the hierarchy's, so the answer does not depend on whether the
// panel around it is open.
bool Shown(const Ref<Button>& b) { return b && b->gameObject().activeSelf(); }

// A row with a toggle look shows its state there; a plain button is tinted white (on) or grey (off).
void Tint(const Ref<Button>& b, bool on) {
  if (!Shown(b)) return;
  if (SettingToggle* toggle = b->gameObject().GetComponent<SettingToggle>())
    toggle->Show(on);
  else if (Graphic* g = b->graphic())
    g->SetColor(on ? SettingManager::kOn : SettingManager::kOff);
}

}  // namespace

// ---- life cycle

void SettingManager::Awake() {
  OVBehaviour::Awake();
  OVManager* ov = ovManager();
  if (ov) {
    ov->settingManager = this;
    ov->onShowSettings.AddListener(this, [this] { Show(); });
  }
  // The publisher flag decides whether a button is there at all, and the player's setting only its
  // look. Without a publisher root the three buttons are shown.
  ShowButton(bSound, !ov || ov->SoundEffectEnabled());
  ShowButton(bMusic, !ov || ov->SoundMusicEnabled());
  ShowButton(bVibration, !ov || ov->VibrationEnabled());
  ShowButton(bLanguage, false);
  if (Text* t = tVersion.Get()) t->text = VersionText();
}

void SettingManager::Start() {
  // The game ships one language, so the language row stays hidden until there are more.
  if (GameObject* row = buttonsRow.Get())
    row->SetActive(Shown(bSound) || Shown(bMusic) || Shown(bVibration) || Shown(bLanguage));
  if (Button* b = bSound.Get()) b->onClick.AddListener(this, [this] { ClickSound(); });
  if (Button* b = bMusic.Get()) b->onClick.AddListener(this, [this] { ClickMusic(); });
  if (Button* b = bVibration.Get()) b->onClick.AddListener(this, [this] { ClickVibration(); });
  if (Button* b = bLanguage.Get()) b->onClick.AddListener(this, [this] { ClickLanguage(); });
  if (Button* b = bVersion.Get()) b->onClick.AddListener(this, [this] { ClickVersion(); });
  if (Button* b = bClose.Get()) b->onClick.AddListener(this, [this] { Hide(); });
  if (Button* b = bBackdrop.Get()) b->onClick.AddListener(this, [this] { Hide(); });
  if (Button* b = bPrivacy.Get()) b->onClick.AddListener(this, [this] { ClickPrivacy(); });
  // Paints the stored settings once at the start, for a panel that is visible without a call to
  // Show.
  UpdateIHM();
}

std::string SettingManager::VersionText() const {
  // Version "1.2" gives "v1.2  sdk1.0.0"; with a player sample "B" it becomes "v1.2  sdk1.0.0
  // (B)".
  std::string text = "v" + Application::version() + "  sdk" + kSdkVersion;
  if (OVDataManager* data = OVDataManager::instance.Get()) {
    std::string sample = data->GetString("OV_PLAYER_SAMPLE");
    if (!sample.empty()) text += " (" + sample + ")";
  }
  return text;
}

// ---- panel

GameObject* SettingManager::PanelObject() const { return panel ? panel.Get() : &gameObject(); }

void SettingManager::Show() {
  // The game waits behind the panel: no fixed step, motor or game-time timer runs while it is open.
  if (!_paused) {
    _paused = true;
    // Saved only by the Show that pauses. A second Show would otherwise save the 0 set below, and
    // Hide would leave the game frozen.
    _resumeTimeScale = world().clock().timeScale;
    world().clock().timeScale = 0.f;
  }
  PanelObject()->SetActive(true);
  UpdateIHM();
}

void SettingManager::Hide() {
  PanelObject()->SetActive(false);
  // A Hide without a Show before it leaves the clock alone. After a Show at time scale 0.5, Hide
  // puts back 0.5, not 1.
  if (_paused) {
    _paused = false;
    world().clock().timeScale = _resumeTimeScale;
  }
}

void SettingManager::OnDestroy() {
  // A panel destroyed while open (the scene unloads) does not leave the game frozen.
  if (_paused) world().clock().timeScale = _resumeTimeScale;
  _paused = false;
  OVBehaviour::OnDestroy();
}

// Also false when the panel is active itself but sits under an inactive parent.
bool SettingManager::shown() const { return PanelObject()->activeInHierarchy(); }

void SettingManager::ClickSound() {
  if (OVDataManager* data = OVDataManager::instance.Get()) data->ToggleSoundEffect();
  UpdateIHM();
}

void SettingManager::ClickMusic() {
  if (OVDataManager* data = OVDataManager::instance.Get()) data->ToggleSoundMusic();
  // Comes after the toggle, because CheckStartStopMusic reads the stored setting to choose between
  // pausing and resuming.
  if (OVManager* ov = ovManager())
    if (SoundManager* sound = ov->soundManager.Get()) sound->CheckStartStopMusic();
  UpdateIHM();
}

void SettingManager::ClickVibration() {
  if (OVDataManager* data = OVDataManager::instance.Get()) data->ToggleVibration();
  // Requested after the toggle, so the new setting is already stored by then.
  if (VibrationManager* v = VibrationManager::instance.Get()) v->LightImpact(0.03f, "");
  UpdateIHM();
}

void SettingManager::ClickLanguage() {
  // One language only: nothing to switch to (the button is hidden).
}

void SettingManager::ClickVersion() {
  // Unscaled time, because Show sets the time scale to 0: on game time two taps would be no time
  // apart, however slow they were.
  const float now = static_cast<float>(world().clock().unscaledTime);
  // A negative `_lastVersionTap` means that no first tap is waiting. Taps at 10.0 and 10.2 s make
  // a pair; with taps at 10.0 and 10.5 s, the second becomes the new first tap.
  if (_lastVersionTap >= 0.f && now - _lastVersionTap < kDoubleTapSeconds) {
    // Cleared so that a third quick tap starts a new pair instead of completing another one.
    _lastVersionTap = -1.f;
    if (OVManager* ov = ovManager()) ov->ShowMediationDebugger();
    return;
  }
  _lastVersionTap = now;
}

void SettingManager::ClickPrivacy() { Log::Info("[OVAds] no consent screen in this build: nothing is collected"); }

void SettingManager::UpdateIHM() {
  OVDataManager* data = OVDataManager::instance.Get();
  // With no data manager the three settings count as on, the same default that SoundManager uses.
  Tint(bSound, !data || data->GetSoundEffect());
  Tint(bMusic, !data || data->GetSoundMusic());
  Tint(bVibration, !data || data->GetVibration());
}

}  // namespace fs
