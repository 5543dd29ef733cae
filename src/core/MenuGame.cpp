#include "core/MenuGame.h"

#include "core/Game.h"
#include "platform/publisher/OVConfig.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/ui/Button.h"
#include "presentation/SoundManager.h"
#include "quests/MissionUI.h"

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
      .Field("soundEffectOnStart", &MenuGame::soundEffectOnStart)
      .Field("musicOffOnStart", &MenuGame::musicOffOnStart)
      .Operation("Back", &MenuGame::Back)
      .Operation("Inventory", &MenuGame::Inventory)
      .Operation("DesactivateChestMenu", &MenuGame::DesactivateChestMenu);
}

void MenuGame::Start() {
  if (Button* b = bBack.Get()) b->onClick.AddListener(this, [this] { Back(); });
  if (Button* b = bInventory.Get()) b->onClick.AddListener(this, [this] { Inventory(); });
  if (OVManager* ov = ovManager())
    if (OVConfig* config = ov->config.Get()) {
      if (soundEffectOnStart) config->SoundEffect = true;
      if (musicOffOnStart) config->SoundMusic = false;
    }
  // Its action is bound in the scene.
  if (Button* b = bSetting.Get()) b->gameObject().SetActive(true);
}

void MenuGame::Back() {
  auto home = [] {
    if (Game* g = game()) g->SetState(States::Home);
  };
  if (OVManager* ov = ovManager())
    ov->RequestInterstitial(home, 0.f, false);
  else
    home();
}

void MenuGame::Inventory() {
  OVManager* ov = ovManager();
  if (SoundManager* sound = ov ? ov->soundManager.Get() : nullptr) sound->PlayOneAudioSource("UI", "Popup1", 1.f, 1.f);
}

void MenuGame::DesactivateChestMenu() {
  if (GameObject* o = chestRewards.Get()) o->SetActive(false);
  if (GameObject* o = holderRenderer.Get()) o->SetActive(false);
}

}  // namespace fs
