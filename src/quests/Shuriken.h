#pragma once
// The shuriken stars of completed missions: ShurikenStar (one star of the chapter screen's row),
// ShurikenCheck (a shrine that shows its mission's star) and ShurikenTree (grows a little for every
// lit shrine under it; petals show past a size).
#include <vector>

#include "core/OVBehaviour.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace fs {

class Image;
class MeshRenderer;
class MissionSO;
class ParticleSystem;

class ShurikenStar : public OVBehaviour {
 public:
  // ---- designer fields
  Material matObtainedStar, matNotObtainedStar;
  Ref<GameObject> particleObj;
  Ref<Image> starImage;  // a flat star (the chapter screen's row): tinted gold when obtained
  Color obtainedTint = Color{1.f, 0.85f, 0.25f, 1.f}, notObtainedTint = Color{0.35f, 0.35f, 0.4f, 1.f};

  // ---- found at creation
  Ref<MeshRenderer> starMesh;
  std::vector<Ref<ParticleSystem>> particles;
  Color getColor, notGetColor;

  // ---- state
  bool obtained = false, selected = false;

  void Awake() override;
  void StarGet();
  void StarNotGet();
  void SelectStar();    // particles on; turns about its up axis, 360 degrees every 5 seconds
  void DeselectStar();  // stops; settles at (0, 90, 0) over 0.5 seconds
};

class ShurikenTree : public OVBehaviour {
 public:
  static constexpr float kGrowth = 0.01f;
  static constexpr float kPetalsScale = 0.15f;
  Ref<Transform> tree;
  Ref<GameObject> petals;
  void GrowTreeUp();
};

class ShurikenCheck : public OVBehaviour {
 public:
  Ref<MissionSO> missionShuri;
  void Start() override;  // lit (first child shown, own mesh hidden, tree grown) when complete
};

}  // namespace fs
