#pragma once
// VfxManager: the spawner of named templates (particle effects, pickups, item previews, floating
// counters) and the lookup of interface sprites and colours by name. One per scene; it registers
// itself as the game's `vfxManager`.
// - Lookups take the first catalogue entry whose name matches exactly; a missing name logs one line
//   "[VFXMANAGER] <KIND> NOT FOUND <name>" and yields none.
// - Spawns make a new instance every time (nothing pooled), at a world pose, with `size` as the
//   instance's uniform local scale. A null template spawns nothing and returns none.
// - Particles follow the scale of the spawned tree: each emitter's start size, start speed and
//   gravity are multiplied by its world scale once, at the spawn (`FitEmittersToScale`).
// - Floating counters wait in a queue and start at least `fireRate` seconds apart (fixed steps).
#include <optional>
#include <string>
#include <vector>

#include "core/GameEffects.h"
#include "core/OVBehaviour.h"
#include "core/ResourceRecords.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace fs {

class FloatingGUI;
class ParticleSystem;

class VfxManager : public OVBehaviour, public GameEffects {
 public:
  static constexpr const char* kFloatingGuiName = "FlaotingGui";  // the counter template's catalogue name

  // ---- designer fields
  std::vector<Dictionary> prefabs;
  std::vector<SpriteDictionary> sprites;
  std::vector<ColorDictionary> colors;
  float fireRate = 0.5f;  // seconds between two queued counters

  // ---- state
  float cdFire = 0.f;                          // seconds before the next queued counter may start; may go below zero
  std::vector<Ref<FloatingGUI>> floatingGuis;  // waiting to start, oldest first

  // ---- life cycle
  void Awake() override;        // registers as the game's vfxManager
  void Start() override;        // registers again if the game woke after this service
  void FixedUpdate() override;  // releases the oldest queued counter, counts cdFire down

  // ---- lookups
  GameObject* GetPrefab(const std::string& name) const;
  std::string GetSprite(const std::string& name) const;  // the sprite name; empty when missing
  std::optional<Color> GetColor(const std::string& name) const;

  // ---- spawning (world pose; `size` becomes the uniform local scale)
  void PlayVfx(const GameObject* prefab, const Vector3& position, const Quaternion& rotation, float size);
  void GetNPlayVfx(const std::string& name, const Vector3& position, const Quaternion& rotation, float size);
  GameObject* PlayVfxCustomParent(const GameObject* prefab, const Vector3& position, const Quaternion& rotation,
                                  Transform* parent, float size);
  GameObject* GetNPlayVfxCustomParent(const std::string& name, const Vector3& position, const Quaternion& rotation,
                                      Transform* parent, float size) override;
  // Spawn, then tint every emitter's start colour (alpha of each emitter kept). A null parent: trash.
  void PlayVfxWithColor(const GameObject* prefab, const Vector3& position, const Quaternion& rotation, float size,
                        const Color& color, Transform* parent = nullptr);
  GameObject* PlayVfxWithColorGM(const GameObject* prefab, const Vector3& position, const Quaternion& rotation,
                                 float size, const Color& color, Transform* parent = nullptr);
  GameObject* GetNPlayVfxCustomParentWithColor(const std::string& name, const Vector3& position,
                                               const Quaternion& rotation, Transform* parent, const Color& color,
                                               float size);
  // A decor under the current map's node, at local position (0, 0, 50); `size` is not used.
  GameObject* SpwanDecor(const GameObject* decor, const Vector3& position, const Quaternion& rotation, float size);

  // Multiplies every emitter's start size, start speed and gravity below `instance` by the emitter's
  // world scale (the mean of its axes), so a particle effect scales like its meshes. Called by every
  // spawn; a caller that instantiates a template itself and scales it calls it once after that.
  static void FitEmittersToScale(GameObject* instance);

  // ---- recolouring
  static void SetColorMain(ParticleSystem* emitter, const Color& color);  // start colour, own alpha kept
  // Every emitter of the instance and below: non-white start colours take `color` (own alpha kept);
  // every colour key of the colour over lifetime becomes `color` (times and alpha keys kept).
  static void SetColorAll(GameObject* instance, const Color& color);

  // ---- floating counters
  // A "FlaotingGui" copy under `pos`, `offset` units up, set up invisible; started now when
  // `instant`, else queued. Returns the counter (none when the template or `pos` is missing).
  FloatingGUI* CreateFloatingGui(Transform* pos, int amount, const std::string& name, float altitude, float duration,
                                 const Color& color, const std::string& prefix, float offset, bool instant);
  void RemoveFromQueue(const FloatingGUI* gui);  // called by a counter when it starts

 private:
  Transform* Trash() const;
};

}  // namespace fs
