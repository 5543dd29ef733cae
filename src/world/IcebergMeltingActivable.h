#pragma once
// IcebergMeltingActivable: icebergs that melt when interacted (a fire slab drives them): the base
// interaction, then every child of `icebergs` flattens to a height scale of 0.001 in 5 s and is gone.
#include "world/InteractableItem.h"

namespace fs {

class IcebergMeltingActivable : public InteractableItem {
 public:
  static constexpr float kSeconds = 5.f, kFlat = 0.001f;

  // ---- designer fields
  Ref<Transform> icebergs;

  void Interaction() override;
};

}  // namespace fs
