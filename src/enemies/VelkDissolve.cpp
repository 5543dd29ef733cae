/*
 * Swaps the materials of a body to a dissolve shader and drives their cut-off. Dissolve only
 * schedules StartNow, which prepares the materials and collects the renderers; Update does nothing
 * until StartNow has set the flags.
 */
#include "enemies/VelkDissolve.h"

#include <cmath>

#include "enemies/RendererHelper.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"

namespace fs {

FS_COMPONENT(VelkDissolve) {
  type.Base<OVBehaviour>()
      .Field("shader", &VelkDissolve::shader)
      .Field("noise", &VelkDissolve::noise)
      .Field("edgeColor", &VelkDissolve::edgeColor)
      .Field("edgewidth", &VelkDissolve::edgewidth)
      .Field("speed", &VelkDissolve::speed);
}

void VelkDissolve::Dissolve(float delay) {
  InvokeCallback(delay, [this] { StartNow(); });
}

void VelkDissolve::StartNow() {
  renderers.clear();
  for (MeshRenderer* r : RendererHelper::Get3DRenderers(gameObject())) {
    // A flash still running would write its colour over the dissolving material: it ends first.
    RendererHelper::CompleteMaterialTweens(*r);
    // With an empty list the loop below would have nothing to switch.
    if (r->materials.empty()) r->material();
    for (Material& m : r->materials) {
      m.SetShader(shader);
      m.SetFloat("_Cutoff", 0.f);
      m.SetFloat("_EdgeWidth", edgewidth);
      m.SetColor("_EdgeColor", edgeColor);
      m.SetTexture("_NoiseTex", noise);
      m.SetInt("_Cull", 0);
    }
    renderers.emplace_back(r);
  }
  canDissolve = _startDissolve = true;
}

void VelkDissolve::Update() {
  if (!canDissolve) return;
  if (_startDissolve) {
    // Sampled before the time is added, so the first frame shows 0, the intact body.
    controller = std::sin(_t * speed);
    _t += Time::deltaTime();
  }
  SetCutoff(controller);
}

// Renderers destroyed since StartNow are skipped through their Ref.
void VelkDissolve::SetCutoff(float value) {
  for (const Ref<MeshRenderer>& ref : renderers)
    if (MeshRenderer* r = ref.Get())
      for (Material& m : r->materials) m.SetFloat("_Cutoff", value);
}

}  // namespace fs
