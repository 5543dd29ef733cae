#include "presentation/SoundElement.h"

#include "platform/audio/AudioSource.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"

namespace fs {

FS_COMPONENT(SoundElement) { type.Base<OVBehaviour>().Field("audioSource", &SoundElement::audioSource); }

void SoundElement::Awake() {
  OVBehaviour::Awake();
  if (!audioSource) audioSource = gameObject().GetComponent<AudioSource>();
}

void SoundElement::OnDestroy() {
  OVBehaviour::OnDestroy();
  // Also while quitting: the service checks that it is still there before it forgets the key.
  if (onDestroyAction) {
    auto action = std::move(onDestroyAction);
    onDestroyAction = nullptr;
    action();
  }
}

}  // namespace fs
