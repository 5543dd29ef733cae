#include "enemies/RendererHelper.h"

#include <string>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace fs {
namespace {

constexpr const char* kColor = "_Color";
constexpr const char* kEmissionColor = "_EmissionColor";
constexpr const char* kEmission = "_EMISSION";

Vector4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Tweens a named colour of one material of `renderer` with the flash ease. The tween's target is the
// renderer, so it ends with it; a material removed meanwhile is skipped.
Tween FlashMaterialColor(MeshRenderer& renderer, size_t index, const char* property, const Color& to, float duration,
                         int nbBlinks) {
  MeshRenderer* r = &renderer;  // the tween system never calls these once the renderer is gone
  auto get = [r, index, property] {
    return index < r->materials.size() ? Pack(r->materials[index].GetColor(property)) : Vector4(0.f);
  };
  auto set = [r, index, property](const Vector4& v) {
    if (index < r->materials.size()) r->materials[index].SetColor(property, {v.x, v.y, v.z, v.w});
  };
  int strokes = nbBlinks > 0 ? 2 * nbBlinks : 1;
  return Tweens::To<Vector4>(get, set, Pack(to), duration, &renderer, TweenKind::Colour)
      .SetEase(Ease::Flash, float(strokes));
}

}  // namespace

std::vector<MeshRenderer*> RendererHelper::Get3DRenderers(GameObject& root) {
  return root.GetComponentsInChildren<MeshRenderer>();
}

std::vector<MeshRenderer*> RendererHelper::Get3DRenderers(Transform& root) { return Get3DRenderers(root.gameObject()); }

void RendererHelper::CompleteMaterialTweens(MeshRenderer& renderer) { Tweens::Kill(&renderer, true); }

void RendererHelper::BlinkColor(MeshRenderer& renderer, const Color& color, float blinkDuration, int nbBlinks) {
  // Completed first, all of them: each material's flash must start from its resting colour.
  CompleteMaterialTweens(renderer);
  if (renderer.materials.empty()) renderer.material();
  for (size_t i = 0; i < renderer.materials.size(); ++i)
    FlashMaterialColor(renderer, i, kColor, color, blinkDuration, nbBlinks);
}

void RendererHelper::BlinkColor(MeshRenderer& renderer, const Color& color, float blinkDuration, int nbBlinks,
                                std::vector<Tween>& running) {
  // Each material's flash must start from its resting colour: the running flashes end first.
  for (const Tween& t : running) t.Complete();
  running.clear();
  if (renderer.materials.empty()) renderer.material();
  for (size_t i = 0; i < renderer.materials.size(); ++i)
    running.push_back(FlashMaterialColor(renderer, i, kColor, color, blinkDuration, nbBlinks));
}

void RendererHelper::BlinkEmission(MeshRenderer& renderer, const Color& color, float blinkDuration, int nbBlinks,
                                   float intensity) {
  CompleteMaterialTweens(renderer);
  renderer.material().EnableKeyword(kEmission);
  MeshRenderer* r = &renderer;
  FlashMaterialColor(renderer, 0, kEmissionColor, IntensifyColor(color, intensity), blinkDuration, nbBlinks)
      .OnComplete([r, h = renderer.handle()] {
        if (Object::Resolve(h) && !r->materials.empty()) r->materials.front().DisableKeyword(kEmission);
      });
}

Color RendererHelper::IntensifyColor(const Color& color, float intensity) {
  float mean = (color.r + color.g + color.b) / 3.f;
  if (!(mean > 0.f)) return color;  // nothing to scale (the plain formula divides by zero)
  float k = intensity / mean;
  return {color.r * k, color.g * k, color.b * k, color.a};
}

}  // namespace fs
