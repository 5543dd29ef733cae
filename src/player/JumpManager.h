#pragma once
// JumpManager: the ground jump and the one air move, by the charged element, the stomp of the attack
// button in the air, the hang-glider glide and the rides of wind currents. Every move is an impulse
// on the character motor (vertical speed, forced un-grounding, injected dash velocity), so a run is
// the same at the fixed step wherever it is played. Decisions: docs/traversal.md.
#include <string>

#include "core/OVBehaviour.h"
#include "elements/ElementType.h"
#include "platform/math/Math.h"
#include "platform/resources/Registry.h"
#include "player/WindDir.h"

namespace fs {

class Animator;
class ElementManager;
class GameObject;
class PlayerControllerTPS;
class Transform;
class Weapon;

class JumpManager : public OVBehaviour {
 public:
  // ---- tuning
  static constexpr float kStompSpeed = 100;  // downward speed of a stomp, before the talent's share
  static constexpr float kStompBounce = 30;  // vertical speed of the bounce after a stomp landing
  static constexpr float kGlideSink = -3;    // vertical speed while gliding
  static constexpr float kGlideSpeed = 40;   // walking speed while gliding
  static constexpr float kWalkSpeed = 20;    // walking speed after a glide (then the speed talent)
  static constexpr float kTornadoLift = 75;  // vertical speed an up-current gives a glider
  static constexpr float kTornadoRideSeconds = 2;
  static constexpr int kThunderDashes = 5;  // dashes of one thunder charge

  // ---- designer fields
  float baseJumpForce = 40;
  Ref<Weapon> spikeAttack;             // the stomp's volume; its collider is on only during a stomp
  TemplateRef<GameObject> deltaPlane;  // the hang-glider model

  // ---- state
  bool _stomp = false;        // falling in a stomp
  bool _onceStomp = false;    // a stomp is running (blocks a second one)
  bool _windJump = false;     // gliding
  bool _tornado = false;      // an up-current lift is running
  bool _tornadoRide = false;  // a forward current carries the player
  Ref<GameObject> _currentDeltaPlane;
  float speedStomp = 0;
  bool _canExplode = false;

  // ---- life cycle
  void Start() override;        // finds the controller, applies the jump talent
  void FixedUpdate() override;  // the stomp landing and the glide's slow sink

  // ---- ground jumps (Jump picks one by the charged element)
  void Jump();
  void BaseJump();   // vertical speed baseJumpForce, off the ground, "Jump"
  void FireJump();   // the plain jump with a fire nova under the feet
  void WindJump();   // 40, the plain jump's sound
  void WaterJump();  // 40 on a small geyser
  void FrostJump();  // 75 out of an ice burst

  // ---- air moves (SecondJump picks one by the charged element)
  void SecondJump();
  void BaseSecondJump();   // the dive: 0.75 of the jump, the speed boost for 3 s, "Dive"
  void FireDash();         // forward at 75 for 0.5 s, then the fire is spent
  void WindDelta();        // up at 50, then the glide
  void DoubleWaterJump();  // 150 on a big geyser, the water is spent
  void ThunderDash();      // forward at 150 for 0.5 s through enemies; five dashes a charge
  void FrostStomp();       // up at 45, an ice block grows, then the slam down

  // ---- stomp (the attack button off the ground)
  void Stomp();

  // ---- glide
  void InstantiateDeltaplane();  // the glider model on the spine, its sounds
  void KillWindJump();           // the glide ends: walking speed back, element spent, glider gone

  // ---- wind currents
  // `up`: a lift of 75 while gliding, at most one running; `forward`: the ride to goalPoint.
  void TornadoWind(WindDir windDir, Transform* goalPoint);
  // A placement of the player (map load, portal, respawn) during a ride: the ride stops where the
  // player was put, control comes back, the glider goes. Nothing without a ride.
  void EndTornadoRide();

  // ---- talents
  // The jump talent table, cumulative: the highest listed level at or below the stored one.
  void InitJumpTalent();

 private:
  PlayerControllerTPS* controller();
  ElementManager* elements();
  ElementType element();
  Animator* animator();
  void Trigger(const char* name);
  void Unground();
  void SetVerticalSpeed(float v);
  void SetJumpUsable(bool usable);
  void PlayJumpSound(const std::string& name, float volume, float minPitch, float maxPitch);
  GameObject* Effect(const std::string& name, const Vector3& at, const Vector3& euler, float scale,
                     Transform* parent = nullptr);
  void SpendElement();  // element reset and weapons back to rest
  void SpikeOn(bool on);
  void DestroyDeltaPlane();
  void StopDashThunder(Ref<GameObject> spell);

  Ref<PlayerControllerTPS> _playerController;
  Ref<ElementManager> _elementManager;
};

}  // namespace fs
