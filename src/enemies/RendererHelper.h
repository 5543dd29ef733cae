#pragma once
// RendererHelper: the hit flash of 3D bodies (stateless). Material tweens run on the renderer: killing
// the renderer's tweens stops them, and they die with it.
#include <vector>

#include "platform/math/Color.h"
#include "platform/tween/Tween.h"

namespace fs {

class GameObject;
class MeshRenderer;
class Transform;

class RendererHelper {
 public:
  // Every mesh renderer at or below `root` (active objects only).
  static std::vector<MeshRenderer*> Get3DRenderers(GameObject& root);
  static std::vector<MeshRenderer*> Get3DRenderers(Transform& root);
  // Completes and stops the renderer's material tweens, then flashes every material's colour to
  // `color` nbBlinks times over blinkDuration, ending on the colour it had.
  static void BlinkColor(MeshRenderer& renderer, const Color& color, float blinkDuration, int nbBlinks);
  // The same for a caller that keeps its flashes: the flashes in `running` are completed (no search
  // through every running tween) and the new ones replace them. Only for renderers whose material
  // tweens are all flashes kept this way.
  static void BlinkColor(MeshRenderer& renderer, const Color& color, float blinkDuration, int nbBlinks,
                         std::vector<Tween>& running);
  // The same on the first material's emission ("_EMISSION" on while it flashes, off at the end), with
  // `color` brought to `intensity` by IntensifyColor.
  static void BlinkEmission(MeshRenderer& renderer, const Color& color, float blinkDuration, int nbBlinks,
                            float intensity);
  // Red, green and blue scaled so that their mean becomes `intensity`; alpha kept. Black stays black.
  static Color IntensifyColor(const Color& color, float intensity);
  // Completes and stops every material tween of the renderer (their end values are written).
  static void CompleteMaterialTweens(MeshRenderer& renderer);
};

}  // namespace fs
