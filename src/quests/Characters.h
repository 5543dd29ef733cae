#pragma once
// Ambient pieces of the characters: LookAtPlayer (a speech icon turned like the camera), CheeringPeople
// (cheers after a moment, faces the player), Sensei (floats, faces the player and shows its tutorial
// card when the player comes near) and Dojo (references for the dojo set only).
#include <string>

#include "core/OVBehaviour.h"

namespace fs {

class CanvasGroup;
class Collider;
class Transform;

class LookAtPlayer : public OVBehaviour {
 public:
  void LateUpdate() override;
};

class CheeringPeople : public OVBehaviour {
 public:
  void Start() override;
  void Update() override;
};

class Sensei : public OVBehaviour {
 public:
  static constexpr float kCardFade = 0.75f;
  float floatAltitude = 1.f;
  float floatDuartion = 1.f;
  std::string tutoTrigger;  // the tutorial step it shows
  Ref<CanvasGroup> canvasGroup;
  Ref<Transform> _target;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void FadeCard(float alpha);
};

class Dojo : public OVBehaviour {
 public:
  Ref<Transform> sensei, senseiHidePos, senseiShowPos;
  float delay = 0.f, duration = 1.f;
};

}  // namespace fs
