#pragma once
// EnemyActivationPack: a group of enemies (its first child, inactive at start) that wakes when the
// player comes within `distanceActivation` of the pack's node, and stays awake.
#include "core/OVBehaviour.h"

namespace fs {

class GameObject;

class EnemyActivationPack : public OVBehaviour {
 public:
  float distanceActivation = 550;
  Ref<GameObject> _objPack;

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace fs
