#pragma once
// SimpleCollect: a decorative pickup. It may spin and bob; when the player touches it, it plays
// "SignComplete" and switches itself off (it pays nothing).
#include "core/OVBehaviour.h"

namespace fs {

class SimpleCollect : public OVBehaviour {
 public:
  // ---- designer fields
  bool canRotate = false;
  float rotationSpeed = 50.f;
  bool canFloat = false;
  float floatAltitude = 1.f;
  float floatDuartion = 1.f;

  // ---- life cycle
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fs
