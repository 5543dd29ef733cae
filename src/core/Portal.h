#pragma once
// Portal: a vortex that carries the player to a numbered entry point of a map of a zone, and the
// entry point players arrive at on this map (its position, and its forward for the step out). It may
// be locked until a condition is met; the unlock is stored per zone, map and portal number.
#include <functional>
#include <string>
#include <vector>

#include "core/OVBehaviour.h"
#include "platform/render/Material.h"
#include "platform/resources/RegistryEnums.h"

namespace fs {

class MapEnemy;
class MeshRenderer;
class Text;

// Kinds of portal (flags).
enum class PortalType : int { None = 0, Previous = 1, Next = 2, Optional = 4, Locked = 8, ZonePortal = 16 };
// What unlocks a locked portal.
enum class UnlockType : int { None = 0, EnemiesCleared = 1, Button = 2, ZoneCleared = 4, CtaClean = 8 };

class Portal : public OVBehaviour {
 public:
  // ---- designer fields
  std::string zone;  // destination zone
  int nextMap = 0;   // destination map number
  int portalID = 0;  // destination entry point
  PortalType portalType = PortalType::None;
  UnlockType unlockType = UnlockType::None;
  Ref<Text> textToUnlock;
  Ref<MeshRenderer> portalMesh, cubeMesh;
  Material nextMat, prevMat, lockMat;
  Ref<GameObject> previousUI, nextUI, optionalUI, lockedUI;
  std::vector<Ref<MapEnemy>> enemies;  // guards of an EnemiesCleared portal
  // Objects whose enemies (on them or below, also inactive ones) join `enemies` when the portal
  // starts: a map names where its guards stand before the enemy kinds are placed there.
  std::vector<Ref<GameObject>> guardAnchors;

  // Opens the chapter screen of a zone portal; false when no screen answers (then the portal leads
  // straight into the zone's first map). Filled by the chapter screen.
  static inline std::function<bool(Portal&)> openChapter;

  // ---- state
  bool once = false;  // entered; blocks a second entry
  bool _isLocked = false;

  // ---- life cycle
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  // ---- appearance and unlocking
  bool Has(PortalType flag) const;
  void SetPortalAppearance();
  void SetVortexColor(const Material& material);
  void Unlock();
  void CheckUnlock(UnlockType notification);
  void TextUnlock();
  // Re-checks the portal's guards after an enemy of the map died.
  void CheckEnemiesCleared();
  // Counts a won level when the portal leads exactly forward.
  void DataWin();
  // The stored unlock key: zone + map number + this portal's index on its map.
  std::string UnlockKey() const;

 private:
  void Enter();
  // A zone portal's trip: the chapter screen's call once it exists.
  void LaunchChapter();
};

}  // namespace fs

FS_FLAGS(fs::PortalType, {"Previous", fs::PortalType::Previous}, {"Next", fs::PortalType::Next},
         {"Optional", fs::PortalType::Optional}, {"Locked", fs::PortalType::Locked},
         {"ZonePortal", fs::PortalType::ZonePortal});
FS_ENUM(fs::UnlockType, {"None", fs::UnlockType::None}, {"EnemiesCleared", fs::UnlockType::EnemiesCleared},
        {"Button", fs::UnlockType::Button}, {"ZoneCleared", fs::UnlockType::ZoneCleared},
        {"CtaClean", fs::UnlockType::CtaClean});
