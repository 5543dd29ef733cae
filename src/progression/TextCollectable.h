#pragma once
// TextCollectable: the small "collected" text over the player's head (the "TextCollect" effect). It
// shows its text, rises 5 units over 3 s while fading out over 3.1 s, turns to face along the camera,
// and at the end leaves the player's list of texts and is destroyed.
#include <string>

#include "core/OVBehaviour.h"

namespace fs {

class TextCollectable : public OVBehaviour {
 public:
  static constexpr float kRise = 5.f, kRiseSeconds = 3.f, kFadeSeconds = 3.1f;

  // ---- designer fields
  std::string textToShow;

  // ---- life cycle
  void Start() override;       // shows the text, starts the rise and the fade
  void LateUpdate() override;  // faces along the camera's forward direction

 private:
  void Finish();
};

}  // namespace fs
