/*
 * Keeps at most one preview object on a turntable and spins it. Loading by name looks up a
 * template in VfxManager and passes it to the overload that swaps the object; _currentPreviewItem
 * links the two halves, since Update turns the table only while it is set.
 */
#include "progression/ItemPreviewArea.h"

#include "core/Game.h"
#include "platform/render/Camera.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "presentation/VfxManager.h"
#include "progression/PreviewItem.h"

namespace fs {

FS_COMPONENT(ItemPreviewArea) {
  type.Base<OVBehaviour>()
      .Field("renderCamera", &ItemPreviewArea::renderCamera)
      .Field("rotateParent", &ItemPreviewArea::rotateParent);
}

void ItemPreviewArea::Start() {
  const Camera* cam = renderCamera.Get();
  const Transform* table = rotateParent.Get();
  if (!cam || !table) return;
  const Vector3 d = cam->transform().position() - table->position();
  const float length = Math::Magnitude(d);
  // With camera and table at the same point the length is 0, and the zero vector avoids a division
  // by zero.
  _cameraAxis = length > 0.f ? d / length : Vector3{0.f, 0.f, 0.f};
}

void ItemPreviewArea::Update() {
  Transform* table = rotateParent.Get();
  if (!table || !_currentPreviewItem) return;
  // The step is scaled by frame time, so speed does not depend on frame rate: 0.5 s gives -18
  // degrees, and a full turn takes 10 s.
  table->SetLocalRotation(table->localRotation() *
                          Math::AngleAxis(kDegreesPerSecond * Time::unscaledDeltaTime(), Vec3::up));
}

void ItemPreviewArea::LoadItem(const std::string& templateName) {
  Game* g = game();
  const VfxManager* vfx = g ? g->vfxManager.Get() : nullptr;
  // An empty name or an absent catalogue passes null on, which still clears the old preview.
  LoadItem(vfx && !templateName.empty() ? vfx->GetPrefab(templateName) : nullptr);
}

void ItemPreviewArea::LoadItem(const GameObject* preview) {
  // The old copy goes before the checks below, so a null template leaves the table empty instead
  // of showing the previous item.
  if (GameObject* old = _currentPreviewItem.Get()) world().Destroy(old);
  _currentPreviewItem = nullptr;
  Transform* table = rotateParent.Get();
  if (!preview || !table) return;
  GameObject* copy = world().Instantiate(*preview, table);
  if (!copy) return;
  copy->SetActive(true);
  _currentPreviewItem = Ref<GameObject>(copy);
  if (PreviewItem* item = copy->GetComponent<PreviewItem>()) SetUpItem(*item);
  // Each new preview starts from the same angle, not from where the last one had turned to.
  table->SetLocalRotation(Math::Identity());
}

void ItemPreviewArea::SetUpItem(PreviewItem& item) {
  // A scale of 0 leaves the copy's transform as the template has it; position and rotation are
  // then ignored too.
  if (item.scale == 0.f) return;
  Transform& t = item.transform();
  t.SetLocalPosition(item.position);
  t.SetLocalRotation(Math::Euler(item.rotation));
  t.SetLocalScale(Vector3{item.scale, item.scale, item.scale});
}

}  // namespace fs
