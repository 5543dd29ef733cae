#pragma once
// AudioListener: the ears of the scene (the rendering camera carries it). 3D sources are heard
// relative to its position and facing: +X of the listener is the right ear. With several enabled
// listeners the most recently enabled one hears; with none, the world origin facing +Z does.
#include "platform/scene/Component.h"

namespace fs {

class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace fs
