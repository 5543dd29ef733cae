#pragma once
// LabelManager: the HUD's label and bar service (single instance): the zone title, the player's three
// health bars and their segment marks, the radial screen wipe that covers map changes, and the HUD's
// experience and money counters.
#include <string>

#include "core/OVBehaviour.h"

namespace fs {

class CaptureLockIndicator;
class ExperienceManager;
class HealthBar;
class Image;
class MoneyManager;
class Text;

class LabelManager : public OVBehaviour {
 public:
  static inline Ref<LabelManager> Instance;

  // ---- designer fields
  Ref<Image> iLoad;                                           // full-screen fade image
  Ref<Text> tZone;                                            // zone title
  Ref<CaptureLockIndicator> captureLockIndicator;             // the marker over the locked target
  Ref<Image> hpBoss;                                          // the boss's health fill
  Ref<Image> radialResetIn;                                   // the wipe's covering half
  Ref<Image> radialResetOut;                                  // the wipe's uncovering half
  Ref<HealthBar> healthBar, extraHealthBar, shieldHealthBar;  // the player's three bars
  Ref<ExperienceManager> experienceManager;
  Ref<MoneyManager> moneyManager;

  // ---- life cycle
  void Awake() override;  // base creation step, then the single-instance rule

  // ---- labels
  // Shows `text` as the zone title: opaque white, then fading out over 3 s (ease-in sine).
  void TextZone(const std::string& text);
  // The radial wipe: covers the screen over 0.25 s, holds 0.25 s, uncovers it over 0.5 s.
  void RadialLoad();

  // ---- the player's bars
  // Shows the extra and shield bars only for pools the player has, lays the three out for the
  // player's maxima, then the segment marks.
  void BarManager();
  // Segment marks: while a shield is up only on the shield bar; otherwise on the health and extra
  // bars and not on the shield bar.
  void MesureManager();
  void UpdateHP(float maxHP, float currentHP);
  void UpdateExtraHP(float maxHP, float currentHP);
  void UpdateShieldHP(float maxHP, float currentHP);
};

}  // namespace fs
