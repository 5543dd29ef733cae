/*
 * Draws the HUD panel for the player's mission and redraws it when that mission counts an object.
 * StartLoad restores the saved mission and hands it to the player; RefreshMission reads it back
 * from the player, so the player holds the deciding reference. Follow moves the single
 * subscription from one mission to the next.
 */
#include "quests/MissionUI.h"

#include <string>

#include "core/DataManager.h"
#include "core/Map.h"
#include "core/ResourcesManager.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerTPS.h"
#include "quests/MissionObj.h"
#include "quests/MissionSO.h"

namespace fs {

FS_COMPONENT(MissionUI) {
  type.Base<OVBehaviour>()
      .Field("iconMission", &MissionUI::iconMission)
      .Field("textMission", &MissionUI::textMission)
      .Field("goCompletedMission", &MissionUI::goCompletedMission)
      .Field("statMission", &MissionUI::statMission);
}

namespace {

constexpr const char* kMissionKey = "CurrentMissionName";  // stored as written (no suffix)

void Show(const Ref<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}

MissionSO* PlayerMission() {
  PlayerTPS* p = OVBehaviour::player<PlayerTPS>();
  return p ? p->currentMission.Get() : nullptr;
}

}  // namespace

void MissionUI::Awake() {
  OVBehaviour::Awake();
  if (!PlayerMission()) Show(statMission, false);
  // The mission is looked up when the map starts, not here, so one selected after Awake still
  // decides which marked objects stay.
  Map::onMapStart.AddListener(this, [](Map& map) { MissionObj::ActivationMissionObj(map, PlayerMission()); });
}

void MissionUI::OnDestroyNotQuitting() {
  if (MissionSO* m = _followed.Get()) m->missionUpdate.RemoveListener(_listener);
}

void MissionUI::StartLoad() {
  DataManager* data = dataManager();
  ResourcesManager* resources = resourcesManager();
  if (!data || !resources) return;
  MissionSO* mission = resources->GetMission(data->store().GetString(kMissionKey));
  if (!mission) return;
  // Init must come before the test below, because the completion flag means nothing until it has
  // been read from the store.
  mission->Init();
  if (!mission->missionComplete)
    if (PlayerTPS* p = player<PlayerTPS>()) p->SetMission(mission);
}

void MissionUI::Follow(MissionSO* mission) {
  if (_followed.Get() == mission) return;
  // _listener is an id on the old mission's event, so it has to be removed there before both
  // fields are overwritten.
  if (MissionSO* old = _followed.Get()) old->missionUpdate.RemoveListener(_listener);
  _followed = mission;
  _listener = mission ? mission->missionUpdate.AddListener(this, [this] { RefreshMission(); }) : 0;
}

void MissionUI::RefreshMission() {
  Show(statMission, true);
  MissionSO* mission = PlayerMission();
  currentMission = mission;
  if (!mission) return;
  if (Image* i = iconMission.Get()) i->SetSprite(mission->iconCompletion);
  if (Text* t = textMission.Get())
    t->SetText(std::to_string(mission->currentcompletion) + " / " + std::to_string(mission->maxCompletion));
  if (mission->missionComplete) {
    Show(goCompletedMission, true);
    InvokeCallback(kHideDelay, [this] {
      Show(statMission, false);
      Show(goCompletedMission, false);
    });
  }
}

}  // namespace fs
