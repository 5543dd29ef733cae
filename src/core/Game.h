#pragma once
// Game: the game state object, registered as GAME. Owns the trash container, the parent of every
// transient object spawned during play.
#include "core/OVBehaviour.h"
#include "platform/scene/Transform.h"

namespace fs {

class Game : public OVBehaviour {
 public:
  // ---- designer fields
  // ---- state
  Ref<Transform> trash;  // parent of every transient object; recreated on every map load

  // ---- life cycle
  void Awake() override;

  // ---- trash container
  // Destroys the current trash container (and everything in it) and makes a new empty "Trash" child.
  void ClearTrash();
};

}  // namespace fs
