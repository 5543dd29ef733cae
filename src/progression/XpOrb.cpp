/*
 * Rewards the player for an experience orb: a sound at random pitch, the experience itself, a
 * floating text with the amount, and an effect placed two units above the orb.
 */
#include "progression/XpOrb.h"

#include "core/Game.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/PlayerTPS.h"
#include "presentation/SoundManager.h"
#include "progression/HealingOrb.h"

namespace fs {

FS_COMPONENT(XpOrb) { type.Base<Collectable>().Field("fxTakeOrb", &XpOrb::fxTakeOrb).Field("xpAdd", &XpOrb::xpAdd); }

void XpOrb::OnCollected(PlayerTPS& p) {
  OVManager* ov = ovManager();
  if (SoundManager* s = ov ? ov->soundManager.Get() : nullptr)
    s->MultiSourceManager("Footstep", "GetXP", 0.75f, Random::Range(0.7f, 1.2f));
  p.GetXP(xpAdd);
  CollectText("+ " + ShortNumber(xpAdd) + " XP");
  if (const GameObject* fx = fxTakeOrb.Get()) {
    Game* g = game();
    GameObject* copy = world().Instantiate(*fx, transform().position() + Vector3{0.f, 2.f, 0.f}, Random::rotation(),
                                           g ? g->trash.Get() : nullptr);
    // Overwrites the random rotation given to Instantiate, so the copies all get the same
    // orientation.
    if (copy) copy->transform().SetEulerAngles({-90.f, 0.f, 0.f});
  }
}

}  // namespace fs
