/*
 * Stages one opening: Launch switches the view on, swaps in a new chest and passes the reward
 * panel to its VelkChest. If the template, the spot or that component is missing, Launch shows the
 * panel itself, so the rewards still come up. _chest remembers the spawned object between
 * launches, because Hide only switches things off.
 */
#include "progression/ChestOpening.h"

#include "core/Game.h"
#include "platform/animation/Animator.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"
#include "progression/VelkChest.h"

namespace fs {

FS_COMPONENT(ChestOpening) {
  type.Base<OVBehaviour>()
      .Field("chestRenderer", &ChestOpening::chestRenderer)
      .Field("chestSpot", &ChestOpening::chestSpot)
      .Field("animator", &ChestOpening::animator)
      .Field("menu", &ChestOpening::menu);
}

void ChestOpening::Launch() {
  if (GameObject* view = chestRenderer.Get()) view->SetActive(true);
  gameObject().SetActive(true);
  if (Animator* a = animator.Get()) a->SetTrigger("Open");
  // Captures nothing: the sound manager is looked up when the timer fires, so no pointer has to
  // survive the 1.5 s.
  InvokeCallback(kSoundAfter, [] {
    OVManager* ov = ovManager();
    if (SoundManager* s = ov ? ov->soundManager.Get() : nullptr)
      s->PlayOneAudioSource("Environment", "OpenChest", 1.f, 1.f);
  });
  // Done before the template check, so a chest from an earlier opening goes away even when no new
  // one can be made.
  if (GameObject* old = _chest.Get()) world().Destroy(old);
  Game* g = game();
  VfxManager* vfx = g ? g->vfxManager.Get() : nullptr;
  const GameObject* gold = vfx ? vfx->GetPrefab("GoldChest") : nullptr;
  Transform* spot = chestSpot.Get();
  if (!gold || !spot) {
    Log::Warning(name() + ": no \"GoldChest\" template or no chest spot; the rewards show at once");
    if (GameObject* m = menu.Get()) m->SetActive(true);
    return;
  }
  GameObject* chest = world().Instantiate(*gold, spot->position(), Math::Identity(), spot);
  _chest = Ref<GameObject>(chest);
  VelkChest* velk = chest ? chest->GetComponent<VelkChest>() : nullptr;
  if (velk)
    velk->Launch(menu.Get());
  else if (GameObject* m = menu.Get())
    m->SetActive(true);
}

void ChestOpening::Hide() {
  gameObject().SetActive(false);
  if (GameObject* view = chestRenderer.Get()) view->SetActive(false);
}

}  // namespace fs
