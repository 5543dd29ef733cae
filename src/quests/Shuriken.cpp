/*
 * Shows completed missions as stars, shrines and a growing tree. ShurikenStar switches between an
 * obtained and a not obtained look, and is selected or deselected independently of that.
 * ShurikenCheck reads its mission once, at Start, and when it is complete calls the ShurikenTree
 * above it, which grows by one step per call.
 */
#include "quests/Shuriken.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "quests/MissionSO.h"

namespace fs {

FS_COMPONENT(ShurikenStar) {
  type.Base<OVBehaviour>()
      .Field("matObtainedStar", &ShurikenStar::matObtainedStar)
      .Field("matNotObtainedStar", &ShurikenStar::matNotObtainedStar)
      .Field("particleObj", &ShurikenStar::particleObj)
      .Field("starImage", &ShurikenStar::starImage)
      .Field("obtainedTint", &ShurikenStar::obtainedTint)
      .Field("notObtainedTint", &ShurikenStar::notObtainedTint);
}
FS_COMPONENT(ShurikenTree) {
  type.Base<OVBehaviour>().Field("tree", &ShurikenTree::tree).Field("petals", &ShurikenTree::petals);
}
FS_COMPONENT(ShurikenCheck) { type.Base<OVBehaviour>().Field("missionShuri", &ShurikenCheck::missionShuri); }

// ---- chapter screen star

void ShurikenStar::Awake() {
  OVBehaviour::Awake();
  starMesh = gameObject().GetComponentInChildren<MeshRenderer>(true);
  if (GameObject* p = particleObj.Get())
    for (ParticleSystem* s : p->GetComponentsInChildren<ParticleSystem>(true)) particles.emplace_back(s);
  getColor = Color{1.f, 0.9f, 0.3f, 0.5f};
  notGetColor = Color{1.f, 1.f, 1.f, 0.5f};
  // Has to come last: it uses the mesh, the particle list and the colour set above. The star looks
  // not obtained until StarGet is called.
  StarNotGet();
}

void ShurikenStar::StarGet() {
  obtained = true;
  if (MeshRenderer* m = starMesh.Get()) m->material() = matObtainedStar;
  if (Image* i = starImage.Get()) i->SetColor(obtainedTint);
  for (const Ref<ParticleSystem>& s : particles)
    if (ParticleSystem* p = s.Get()) p->startColor = getColor;
}

void ShurikenStar::StarNotGet() {
  obtained = false;
  if (MeshRenderer* m = starMesh.Get()) m->material() = matNotObtainedStar;
  if (Image* i = starImage.Get()) i->SetColor(notObtainedTint);
  for (const Ref<ParticleSystem>& s : particles)
    if (ParticleSystem* p = s.Get()) p->startColor = notGetColor;
}

void ShurikenStar::SelectStar() {
  selected = true;
  if (GameObject* p = particleObj.Get()) p->SetActive(true);
  // Each loop adds its turn to the previous one at constant speed, so the rotation does not jump
  // between loops. It has no end of its own; DeselectStar kills it.
  Tweens::LocalRotate(transform(), Vector3{0.f, 360.f, 0.f}, 5.f, RotateMode::LocalAxisAdd)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
}

void ShurikenStar::DeselectStar() {
  selected = false;
  // The endless turn must stop before the settling rotation starts, or both would drive the same
  // transform.
  Tweens::Kill(&transform());
  if (GameObject* p = particleObj.Get()) p->SetActive(false);
  Tweens::LocalRotate(transform(), Vector3{0.f, 90.f, 0.f}, 0.5f).SetEase(Ease::Linear);
}

// ---- tree and shrines

void ShurikenTree::GrowTreeUp() {
  Transform* t = tree.Get();
  if (!t) return;
  // Each call adds to the current scale, so the starting size decides when the petals appear: from
  // 0.125 the tree goes to 0.135, 0.145 and 0.155, and the third call passes 0.15.
  t->SetLocalScale(t->localScale() + Vector3{kGrowth});
  if (t->localScale().x > kPetalsScale)
    if (GameObject* p = petals.Get()) p->SetActive(true);
}

void ShurikenCheck::Start() {
  MissionSO* mission = missionShuri.Get();
  // Init runs before missionComplete is read, so the flag is taken as Init leaves it. A shrine
  // without a mission stays unlit.
  if (mission) mission->Init();
  const bool complete = mission && mission->missionComplete;
  if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(complete);
  if (MeshRenderer* own = gameObject().GetComponent<MeshRenderer>()) own->SetEnabled(!complete);
  if (complete)
    if (ShurikenTree* t = gameObject().GetComponentInParent<ShurikenTree>(true)) t->GrowTreeUp();
}

}  // namespace fs
