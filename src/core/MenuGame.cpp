#include "core/MenuGame.h"

#include "core/Game.h"
#include "core/GameSound.h"
#include "core/MenuRewardPortal.h"
#include "core/TutoStep.h"
#include "platform/publisher/OVConfig.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/ui/Button.h"

namespace fs {

FS_COMPONENT(MenuGame) {
  type.Base<AMenu>()
      .Field("bBack", &MenuGame::bBack)
      .Field("bSetting", &MenuGame::bSetting)
      .Field("bInventory", &MenuGame::bInventory)
      .Field("bQuest", &MenuGame::bQuest)
      .Field("missionUI", &MenuGame::missionUI)
      .Field("holderRenderer", &MenuGame::holderRenderer)
      .Field("chestRewards", &MenuGame::chestRewards)
      .Field("menuReward", &MenuGame::menuReward)
      .Field("tutos", &MenuGame::tutos)
      .Operation("Back", &MenuGame::Back)
      .Operation("Inventory", &MenuGame::Inventory)
      .Operation("DesactivateChestMenu", &MenuGame::DesactivateChestMenu);
}

void MenuGame::Start() {
  if (Button* b = bBack.Get()) b->onClick.AddListener(this, [this] { Back(); });
  if (Button* b = bInventory.Get()) b->onClick.AddListener(this, [this] { Inventory(); });
  // The HUD's first activation turns the publisher's sound effects on and its music off: from then
  // on no new music track starts (the zone and fight music requests are ignored).
  if (OVManager* ov = ovManager())
    if (OVConfig* config = ov->config.Get()) {
      config->SoundEffect = true;
      config->SoundMusic = false;
    }
  // Its action is bound in the scene.
  if (Button* b = bSetting.Get()) b->gameObject().SetActive(true);
}

void MenuGame::Back() { StateAfterInterstitial(States::Home); }

void MenuGame::Inventory() {
  if (GameSound* sound = GameSound::Of(ovManager())) sound->PlayOneAudioSource("UI", "Popup1", 1.f, 1.f, false);
}

void MenuGame::DesactivateChestMenu() {
  if (GameObject* o = chestRewards.Get()) o->SetActive(false);
  if (GameObject* o = holderRenderer.Get()) o->SetActive(false);
}

TutoStep* MenuGame::GetTuto(const std::string& targetID) const {
  for (const Ref<TutoStep>& t : tutos)
    if (TutoStep* step = t.Get(); step && step->triggerName == targetID) return step;
  return nullptr;
}

}  // namespace fs
