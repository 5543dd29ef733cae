/*
 * Holds a zone in its waiting look and plays its activation: sounds, the dojo, a widening mask, a
 * growing shield and at last the sensei. Start sets up the mask and activates at once when the
 * player's current mission is not `mission1`. ActivateZone starts the tweens; the mask tween
 * writes `_drmRadius`, and Update copies that to the mask.
 */
#include "world/ZoneController.h"

#include "core/Game.h"
#include "core/GameSound.h"
#include "core/Map.h"
#include "platform/render/RenderSettings.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerTPS.h"
#include "quests/MissionSO.h"

namespace fs {

FS_COMPONENT(ZoneController) {
  type.Base<OVBehaviour>()
      .Field("shield", &ZoneController::shield)
      .Field("dojo", &ZoneController::dojo)
      .Field("timer", &ZoneController::timer)
      .Field("maxScale", &ZoneController::maxScale)
      .Field("drmZone", &ZoneController::drmZone)
      .Field("drmCenter", &ZoneController::drmCenter)
      .Field("drmMaxScale", &ZoneController::drmMaxScale)
      .Field("drmStartRadius", &ZoneController::drmStartRadius)
      .Field("mission1", &ZoneController::mission1)
      .Field("sensei", &ZoneController::sensei)
      .Operation("ActivateZone", &ZoneController::ActivateZone);
}

void ZoneController::Start() {
  if (RenderSettings* mask = drmZone.Get()) {
    mask->SetMaskCenter(drmCenter ? drmCenter->position() : transform().position());
    if (drmStartRadius > 0.f) mask->SetMaskRadius(drmStartRadius);
  }
  PlayerTPS* p = player<PlayerTPS>();
  const MissionSO* current = p ? p->currentMission.Get() : nullptr;
  // Without a player the current mission counts as null, so the zone also activates if `mission1`
  // is set.
  if (current != mission1.Get()) ActivateZoneInMap();
}

ZoneController* ZoneController::ActivateZoneInMap() {
  Game* g = game();
  Map* map = g ? g->map.Get() : nullptr;
  // The search includes inactive objects, so a zone that is switched off is found too.
  ZoneController* zone = map ? map->gameObject().GetComponentInChildren<ZoneController>(true) : nullptr;
  if (zone) zone->ActivateZone();
  return zone;
}

void ZoneController::ActivateZone() {
  Log::Info("Zone Activated;");
  if (GameSound* sound = GameSound::Of(ovManager()))
    sound->PlayOneAudioSource("Environment", "TingAttack", 0.75f, 1.f, false);
  InvokeCallback(kSecondSoundSeconds, [this] {
    if (GameSound* sound = GameSound::Of(ovManager()))
      sound->PlayOneAudioSource("Environment", "UnlockSensei", 0.75f, 1.f, false);
  });
  RenderSettings* mask = drmZone.Get();
  // Growth starts from the mask's present radius, which avoids a jump: from 30 to 200 in 1 s, it
  // is 115 after half a second. Without a mask the tween still runs from 0, because its completion
  // shows the sensei.
  _drmRadius = mask ? mask->maskRadius : 0.f;
  activated = true;
  if (GameObject* d = dojo.Get()) d->SetActive(true);
  Ref<GameObject> showLater = sensei;
  Tweens::Value(_drmRadius, drmMaxScale, timer, [this](float r) { _drmRadius = r; })
      .SetTarget(this)
      .SetEase(Ease::Linear)
      .OnComplete([showLater] {
        if (GameObject* s = showLater.Get()) s->SetActive(true);
      });
  if (Transform* s = shield.Get()) Tweens::Scale(s, maxScale, timer).SetEase(Ease::Linear);
}

void ZoneController::Update() {
  if (!activated) return;
  if (RenderSettings* mask = drmZone.Get()) mask->SetMaskRadius(_drmRadius);
}

void ZoneController::CastSpellAfter(std::function<void()> action, float time) {
  // The tweened value is not used; the tween serves as a clock that runs `action` at its end.
  Tweens::Value(0.f, 1.f, time).SetTarget(this).OnComplete(std::move(action));
}

}  // namespace fs
