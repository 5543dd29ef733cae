/*
 * Spawns named templates into the world, fits and tints their particle emitters, and releases
 * floating counters one at a time. The spawn calls by name resolve the template through GetPrefab
 * and funnel into PlayVfxCustomParent, which instantiates, scales and then fits the emitters, in
 * that order. A failed lookup gives null, which passes through the chain and spawns nothing.
 * Counters take their own path: CreateFloatingGui starts or queues them, and FixedUpdate releases
 * the queue using cdFire.
 */
#include "presentation/VfxManager.h"

#include <cmath>

#include "core/Game.h"
#include "core/Map.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/Transform.h"
#include "presentation/FloatingGUI.h"

namespace fs {

FS_COMPONENT(VfxManager) {
  type.Base<OVBehaviour>()
      .Field("prefabs", &VfxManager::prefabs)
      .Field("sprites", &VfxManager::sprites)
      .Field("colors", &VfxManager::colors)
      .Field("fireRate", &VfxManager::fireRate);
}

namespace {

const std::string kLog = "[VFXMANAGER] ";

// Only red, green and blue are replaced; the emitter's own alpha stays, so translucent effects
// remain translucent.
void TintStart(ParticleSystem& p, const Color& color) { p.SetStartColor({color.r, color.g, color.b, p.startColor.a}); }

}  // namespace

void VfxManager::Awake() {
  OVBehaviour::Awake();
  if (Game* g = game()) g->vfxManager = Ref<VfxManager>(this);
}

// Fills the slot only when it is still empty, so it does not displace a manager that is already
// registered. Awake, in contrast, overwrites the slot.
void VfxManager::Start() {
  if (Game* g = game(); g && !g->vfxManager) g->vfxManager = Ref<VfxManager>(this);
}

void VfxManager::FixedUpdate() {
  // Counters whose parent went away while they waited are gone: they do not hold the queue.
  while (!floatingGuis.empty() && !floatingGuis.front()) floatingGuis.erase(floatingGuis.begin());
  if (!floatingGuis.empty() && cdFire <= 0.f) {
    // A copy of the reference is needed: FloatGui erases the queue's front element, and a
    // reference into the vector would no longer be valid for the next line.
    Ref<FloatingGUI> next = floatingGuis.front();
    next->FloatGui();  // takes itself out of the queue
    // Finds nothing if the counter has already left the queue. Otherwise it makes sure the same
    // counter is not released again later.
    RemoveFromQueue(next.Get());
    // Assigned rather than added, so a long idle time below zero earns no burst of counters.
    cdFire = fireRate;
  }
  // Runs in the releasing step too. With fireRate 0.5 and a step of 0.125, the release leaves
  // 0.375, the next three steps bring it to 0, and the fourth releases again: 0.5 seconds apart.
  cdFire -= Time::fixedDeltaTime();
}

// ---- lookups

GameObject* VfxManager::GetPrefab(const std::string& name) const {
  // The first entry with the name decides. If its template is not loaded, the search ends there,
  // even when a later entry has the same name.
  for (const Dictionary& d : prefabs) {
    if (d.name != name) continue;
    if (GameObject* t = d.template_.Get()) return t;
    // An entry whose template did not load is as missing as no entry, and the designer must hear why.
    Log::Warning(kLog + "EFFECT NOT FOUND " + name + " (template '" + d.template_.path() + "' not loaded)");
    return nullptr;
  }
  Log::Warning(kLog + "EFFECT NOT FOUND " + name);
  return nullptr;
}

std::string VfxManager::GetSprite(const std::string& name) const {
  for (const SpriteDictionary& d : sprites)
    if (d.name == name) return d.sprite;
  Log::Warning(kLog + "SPRITE NOT FOUND " + name);
  return {};
}

// An optional keeps a missing name distinct from every real colour, black and transparent
// included.
std::optional<Color> VfxManager::GetColor(const std::string& name) const {
  for (const ColorDictionary& d : colors)
    if (d.name == name) return d.color;
  Log::Warning(kLog + "COLOR NOT FOUND " + name);
  return std::nullopt;
}

// ---- spawning

Transform* VfxManager::Trash() const {
  // Without a game there is no trash node, and callers pass the null on as the parent.
  Game* g = game();
  return g ? g->trash.Get() : nullptr;
}

void VfxManager::PlayVfx(const GameObject* prefab, const Vector3& position, const Quaternion& rotation, float size) {
  PlayVfxCustomParent(prefab, position, rotation, Trash(), size);
}

void VfxManager::GetNPlayVfx(const std::string& name, const Vector3& position, const Quaternion& rotation, float size) {
  PlayVfx(GetPrefab(name), position, rotation, size);
}

GameObject* VfxManager::PlayVfxCustomParent(const GameObject* prefab, const Vector3& position,
                                            const Quaternion& rotation, Transform* parent, float size) {
  if (!prefab) return nullptr;
  GameObject* copy = world().Instantiate(*prefab, position, rotation, parent);
  if (!copy) return nullptr;
  // The scale must be set before the fit, which reads the resulting world scale. Under a parent of
  // scale 2, a size of 1.5 gives emitters a factor of 3.
  copy->transform().SetLocalScale({size, size, size});
  FitEmittersToScale(copy);
  return copy;
}

GameObject* VfxManager::GetNPlayVfxCustomParent(const std::string& name, const Vector3& position,
                                                const Quaternion& rotation, Transform* parent, float size) {
  return PlayVfxCustomParent(GetPrefab(name), position, rotation, parent, size);
}

void VfxManager::PlayVfxWithColor(const GameObject* prefab, const Vector3& position, const Quaternion& rotation,
                                  float size, const Color& color, Transform* parent) {
  PlayVfxWithColorGM(prefab, position, rotation, size, color, parent);
}

GameObject* VfxManager::PlayVfxWithColorGM(const GameObject* prefab, const Vector3& position,
                                           const Quaternion& rotation, float size, const Color& color,
                                           Transform* parent) {
  // A null parent is replaced by the trash node here, whereas PlayVfxCustomParent hands a null
  // parent straight to Instantiate.
  GameObject* copy = PlayVfxCustomParent(prefab, position, rotation, parent ? parent : Trash(), size);
  if (copy)
    for (ParticleSystem* p : copy->GetComponentsInChildren<ParticleSystem>(true)) TintStart(*p, color);
  return copy;
}

GameObject* VfxManager::GetNPlayVfxCustomParentWithColor(const std::string& name, const Vector3& position,
                                                         const Quaternion& rotation, Transform* parent,
                                                         const Color& color, float size) {
  return PlayVfxWithColorGM(GetPrefab(name), position, rotation, size, color, parent);
}

GameObject* VfxManager::SpwanDecor(const GameObject* decor, const Vector3& position, const Quaternion& rotation,
                                   float /*size*/) {
  Game* g = game();
  Map* map = g ? g->map.Get() : nullptr;
  if (!decor) return nullptr;
  if (!map) {
    Log::Warning(kLog + "no map to place the decor '" + decor->name() + "' in");
    return nullptr;
  }
  GameObject* copy = world().Instantiate(*decor, position, rotation, &map->transform());
  // Replaces the position given to Instantiate, so of the caller's pose only the rotation remains.
  if (copy) copy->transform().SetLocalPosition({0, 0, 50});
  return copy;
}

namespace {

// Multiplies the emitter values in place, so running it twice on one instance would apply the
// factor twice: a factor of 2 would become 4.
void FitBelow(Transform& t) {
  for (const auto& c : t.gameObject().components()) {
    auto* p = dynamic_cast<ParticleSystem*>(c.get());
    if (!p || c->destroyed()) continue;
    Vector3 s = t.lossyScale();
    // Absolute values keep a mirrored axis from cancelling the others: (-2, 2, 2) gives 2, and a
    // start size of 0.5 becomes 1.
    float k = (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.f;
    p->startSize *= k;
    p->startSpeed *= k;
    p->gravityModifier *= k;
  }
  // Each child reads its own world scale, which already includes its parents, so no factor is
  // handed down.
  for (int i = 0; i < t.childCount(); ++i) FitBelow(*t.GetChild(i));
}

}  // namespace

void VfxManager::FitEmittersToScale(GameObject* instance) {
  // Emitters simulate in world units and ignore their transform's scale: the scale is folded into
  // the values that set a particle's size and path, so the effect keeps its shape at every size.
  if (instance) FitBelow(instance->transform());
}

// ---- recolouring

void VfxManager::SetColorMain(ParticleSystem* emitter, const Color& color) {
  if (emitter) TintStart(*emitter, color);
}

void VfxManager::SetColorAll(GameObject* instance, const Color& color) {
  if (!instance) return;
  for (ParticleSystem* p : instance->GetComponentsInChildren<ParticleSystem>(true)) {
    const Color& s = p->startColor;
    float dr = s.r - 1.f, dg = s.g - 1.f, db = s.b - 1.f;
    // Squared distance from white, with a tiny tolerance for rounding. White (1, 1, 1) gives 0 and
    // is kept; (1, 0.5, 0.5) gives 0.5 and is tinted.
    if (dr * dr + dg * dg + db * db >= 1e-10f) TintStart(*p, color);
    Gradient g;
    g.alphaKeys = p->colorOverLifetime.alphaKeys;
    // Keeps the number and times of the keys. An emitter without colour keys still has none
    // afterwards.
    for (const Gradient::ColorKey& k : p->colorOverLifetime.colorKeys) g.colorKeys.push_back({k.time, color});
    p->colorOverLifetime = std::move(g);
  }
}

// ---- floating counters

FloatingGUI* VfxManager::CreateFloatingGui(Transform* pos, int amount, const std::string& name, float altitude,
                                           float duration, const Color& color, const std::string& prefix, float offset,
                                           bool instant) {
  GameObject* prefab = GetPrefab(kFloatingGuiName);
  if (!prefab) return nullptr;
  if (!pos) {
    Log::Warning(kLog + "floating counter '" + name + "' has no place to show at");
    return nullptr;
  }
  // The offset is added in world space, and the identity rotation ignores how `pos` is turned. As
  // a child of `pos`, the counter can vanish while it waits, which is why the queue holds
  // references that can become empty.
  GameObject* copy = world().Instantiate(*prefab, pos->position() + Vec3::up * offset, Math::Identity(), pos);
  FloatingGUI* gui = copy ? copy->GetComponent<FloatingGUI>() : nullptr;
  if (!gui) {
    Log::Warning(kLog + "the template '" + std::string(kFloatingGuiName) + "' has no FloatingGUI");
    // Without this, the unusable copy would stay in the scene under `pos`.
    if (copy) world().Destroy(copy);
    return nullptr;
  }
  // Set before the start below, so a counter that starts at once already knows its manager.
  gui->_owner = Ref<VfxManager>(this);
  gui->SetUpFloatGui(prefix, amount, name, altitude, duration, color);
  // An instant counter neither waits for cdFire nor changes it, so the queue's rhythm is
  // unaffected.
  if (instant)
    gui->FloatGui();
  else
    floatingGuis.push_back(Ref<FloatingGUI>(gui));
  return gui;
}

// A counter that is not queued, such as an instant one, matches nothing and the queue stays as it
// is.
void VfxManager::RemoveFromQueue(const FloatingGUI* gui) {
  for (auto it = floatingGuis.begin(); it != floatingGuis.end(); ++it)
    if (it->Get() == gui) {
      floatingGuis.erase(it);
      // The erase invalidates the iterator, so the loop must end here.
      return;
    }
}

}  // namespace fs
