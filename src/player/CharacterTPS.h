#pragma once
// CharacterTPS: the player's animated body: its animator, the attachment points of hands and feet,
// and the hooks that animation clips call (footprints, kick, next map).
#include "core/OVBehaviour.h"
#include "platform/resources/RegistryTypes.h"

namespace fs {

class Animator;
class Transform;
class WeaponManager;

class CharacterTPS : public OVBehaviour {
 public:
  // ---- designer fields
  bool usingPower = false;  // read by the hand-sign buttons; set by animation or designer data
  Ref<Transform> rightHandPos, leftHandPos, leftFeetPos, rightFeetPos;
  Ref<Transform> spine, hips;
  TemplateRef<GameObject> _leftFootPrintGO, _rightFootPrintGO;
  Ref<Transform> _leftFootPrintPos, _rightFootPrintPos;
  Ref<WeaponManager> weaponManager;

  // ---- found at creation
  Ref<Animator> animator;

  // ---- life cycle
  void Awake() override;  // finds the animator, hears its events (footprints, kick, next map)

  // ---- hooks (animation events and callers)
  void ClearHands();     // destroys what the hands and feet hold
  void FootPrintLeft();  // a footprint for 5 s, in the snow zone only
  void FootPrintRight();
  void Kick();     // trigger "Kick"
  void NextMap();  // rebinds the animator, then the game goes Home

  static constexpr float kFootPrintSeconds = 5.f;

 private:
  void FootPrint(const TemplateRef<GameObject>& print, Transform* at, const char* side);
  bool _warnedFootPrint = false;
};

}  // namespace fs
