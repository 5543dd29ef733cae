#pragma once
// SoundElement: one audio source of the sound service, on its own child object: a named effect
// (throttled by `time`) or a category source. Destroying its object (its 3D parent going) runs
// `onDestroyAction`, which lets the service forget the element.
#include <functional>

#include "core/OVBehaviour.h"

namespace fs {

class AudioSource;

class SoundElement : public OVBehaviour {
 public:
  // ---- designer fields
  Ref<AudioSource> audioSource;  // empty: the first audio source on this object

  // ---- state
  float time = 0.f;  // game clock before which a named effect may not sound again
  std::function<void()> onDestroyAction;

  // ---- life cycle
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace fs
