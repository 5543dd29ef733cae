/*
 * Supplies the healing orb's reaction to being collected: a sound at a slightly varied pitch, the
 * heal, a floating text and an optional effect. The sound and the effect are skipped when their
 * objects are absent, while the heal and the text do not depend on them.
 */
#include "progression/HealingOrb.h"

#include <cstdio>

#include "core/Game.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/PlayerTPS.h"
#include "presentation/SoundManager.h"

namespace fs {

FS_COMPONENT(HealingOrb) {
  type.Base<Collectable>().Field("fxTakeOrb", &HealingOrb::fxTakeOrb).Field("hpHeal", &HealingOrb::hpHeal);
}

std::string ShortNumber(float value) {
  char text[32];
  // %g keeps six significant digits and drops trailing zeros, so very large values switch to
  // exponent form: 1234567 gives "1.23457e+06".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

void HealingOrb::OnCollected(PlayerTPS& p) {
  OVManager* ov = ovManager();
  if (SoundManager* s = ov ? ov->soundManager.Get() : nullptr)
    s->MultiSourceManager("Footstep", "HealSound", 0.75f, Random::Range(0.7f, 1.2f));
  p.GetHeal(hpHeal);
  CollectText("+ " + ShortNumber(hpHeal) + " HP");
  if (const GameObject* fx = fxTakeOrb.Get()) {
    Game* g = game();
    // The effect is placed at the orb's position but parented to the game's trash object, not to
    // the orb, so it does not depend on the orb's lifetime.
    GameObject* copy =
        world().Instantiate(*fx, transform().position(), Random::rotation(), g ? g->trash.Get() : nullptr);
    if (copy) copy->transform().SetEulerAngles({-90.f, 0.f, 0.f});
  }
}

}  // namespace fs
