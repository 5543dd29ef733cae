#pragma once
// The tutorial.
// - TutoElements: one step of the game menu's `tutos`. It belongs to the map whose mapID is its
//   tutoID: when play begins there it shows by itself (or when a trigger asks, with hasTrigger), and
//   when play later begins on another map it is retired: "TUTO" + tutoID is stored, its changes are
//   undone and it goes. Retired steps are skipped at creation once "LEVEL" reaches 16.
// - TutoTrigger: a trigger volume that starts a step. With stopPlayer the player stands still until
//   the step's target button is pressed (a trigger without one does not stop the player).
// - MaskController: darkens the screen around one button and pulses there (single instance).
#include <string>
#include <vector>

#include "core/TutoStep.h"
#include "platform/math/Math.h"
#include "platform/runtime/Event.h"

namespace fs {

class Animator;
class Button;
class Collider;

class MaskController : public OVBehaviour {
 public:
  static inline Ref<MaskController> Instance;
  Ref<GameObject> mask;  // the darkening, centred on its position

  void Awake() override;
  void OnDestroyNotQuitting() override;
  void GoToPos(const Vector3& position);
  void Clear();
  bool shown() const;
};

class TutoElements : public TutoStep {
 public:
  static constexpr float kShowDelay = 0.05f;
  static constexpr int kRetireLevel = 16;

  // ---- designer fields
  int tutoID = 0;
  bool hasTrigger = false, hasTimer = false;
  float timer = 0.f;
  std::vector<Ref<GameObject>> objectsToHide, objectsToShow;
  std::vector<Ref<Animator>> animatorsToEnable;
  bool hasTargetTransform = false;
  Ref<Button> targetTransform;

  // ---- state
  bool activated = false;

  void Awake() override;  // a retired step goes at once once "LEVEL" reaches 16
  void Start() override;  // follows the game's state changes
  void OnDestroyNotQuitting() override;

  void InitTuto();
  void SetTutoByTrigger() override;
  void ModifiyElementsForTuto();
  static std::string Key(int tutoID) { return "TUTO" + std::to_string(tutoID); }

 private:
  void ShowStep();
  void Undo();
  ListenerId _stateListener = 0;
  bool _listening = false;
  bool _maskClickBound = false;
};

class TutoTrigger : public OVBehaviour {
 public:
  std::string tutoTrigger;
  bool stopPlayer = false, playOnlyOnce = true, actAsCollider = false;
  Ref<GameObject> blockingCollider;
  bool _isTriggred = false;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fs
