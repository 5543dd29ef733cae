/*
 * Registers the zone's look for content, derives the light's direction from its rotation, and
 * keeps the component in RenderScene's settings list while it is enabled.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/RenderScene.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"

namespace fs {

FS_COMPONENT(RenderSettings) {
  type.Field("skyTop", &RenderSettings::skyTop)
      .Field("skyHorizon", &RenderSettings::skyHorizon)
      .Field("fog", &RenderSettings::fog)
      .Field("fogColor", &RenderSettings::fogColor)
      .Field("fogStart", &RenderSettings::fogStart)
      .Field("fogEnd", &RenderSettings::fogEnd)
      .Field("ambientColor", &RenderSettings::ambientColor)
      .Field("lightColor", &RenderSettings::lightColor)
      .Field("lightRotation", &RenderSettings::lightRotation)
      .Field("lightIntensity", &RenderSettings::lightIntensity)
      .Field("maskCenter", &RenderSettings::maskCenter)
      .Field("maskRadius", &RenderSettings::maskRadius)
      .Field("maskSoftness", &RenderSettings::maskSoftness)
      .Field("maskColor", &RenderSettings::maskColor)
      .Setter("maskRadius", &RenderSettings::maskRadius);
}

// Normalised at the end, so the result has unit length even when the rotation is slightly off it.
Vector3 RenderSettings::lightDirection() const { return Math::Normalized(Math::Rotate(lightRotation, Vec3::forward)); }

// Goes to the end of the scene's list, so the settings enabled last win, whatever order they were
// created in.
void RenderSettings::OnEnable() { world().GetModule<RenderScene>().AddSettings(this); }

void RenderSettings::OnDisable() {
  // Taking these settings out lets the ones enabled before them apply again.
  if (RenderScene* scene = world().FindModule<RenderScene>()) scene->RemoveSettings(this);
}

}  // namespace fs
