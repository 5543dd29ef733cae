#pragma once
// LabelManager: the HUD's label service (single instance): the zone title and the radial screen wipe
// that covers map changes.
#include <string>

#include "core/OVBehaviour.h"

namespace fs {

class Image;
class Text;

class LabelManager : public OVBehaviour {
 public:
  static inline Ref<LabelManager> Instance;

  // ---- designer fields
  Ref<Image> iLoad;           // full-screen fade image
  Ref<Text> tZone;            // zone title
  Ref<Image> radialResetIn;   // the wipe's covering half
  Ref<Image> radialResetOut;  // the wipe's uncovering half

  // ---- life cycle
  void Awake() override;  // base creation step, then the single-instance rule

  // ---- labels
  // Shows `text` as the zone title: opaque white, then fading out over 3 s (ease-in sine).
  void TextZone(const std::string& text);
  // The radial wipe: covers the screen over 0.25 s, holds 0.25 s, uncovers it over 0.5 s.
  void RadialLoad();
};

}  // namespace fs
