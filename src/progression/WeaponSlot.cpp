/*
 * Draws one weapon entry from stored progress and reports its clicks to the WeaponsMenu. The menu
 * sets _menu, calls SetUpSlot to repaint, and asks Owned and Equipped to decide what its equip
 * button offers. The slot keeps no copy of the progress: these methods read the store when called,
 * so SetUpSlot has to run again after a change.
 */
#include "progression/WeaponSlot.h"

#include "core/DataManager.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/ScreenKit.h"
#include "progression/WeaponsMenu.h"

namespace fs {

FS_COMPONENT(WeaponSlot) {
  type.Base<OVBehaviour>()
      .Field("isFist", &WeaponSlot::isFist)
      .Field("weaponName", &WeaponSlot::weaponName)
      .Field("stars", &WeaponSlot::stars)
      .Field("starsHolder", &WeaponSlot::starsHolder)
      .Field("displayName", &WeaponSlot::displayName)
      .Field("tDisplayName", &WeaponSlot::tDisplayName)
      .Field("iHighlight", &WeaponSlot::iHighlight)
      .Field("icon", &WeaponSlot::icon)
      .Field("bSlot", &WeaponSlot::bSlot)
      .Field("equipedBanner", &WeaponSlot::equipedBanner);
}

namespace {
const Color kStarLit{1.f, 0.82f, 0.2f, 1.f};
const Color kStarOff{0.25f, 0.25f, 0.3f, 1.f};
}  // namespace

void WeaponSlot::Awake() {
  OVBehaviour::Awake();
  if (Button* b = bSlot.Get())
    b->onClick.AddListener(this, [this] {
      if (WeaponsMenu* m = _menu.Get()) m->Select(this);
    });
}

bool WeaponSlot::Owned() const {
  if (isFist) return true;
  const DataManager* data = dataManager();
  // Ownership is a stored count above 0; a missing key or a missing data manager means not owned.
  return data && data->GetInt("Consumable_" + weaponName, 0) > 0;
}

bool WeaponSlot::Equipped() const {
  const DataManager* data = dataManager();
  return data && data->GetEquipedWeapon() == weaponName;
}

void WeaponSlot::SetUpSlot() {
  ScreenKit::SetText(tDisplayName.Get(), displayName);
  const DataManager* data = dataManager();
  if (isFist) {
    ScreenKit::Show(starsHolder.Get(), false);
    if (Image* i = icon.Get()) i->SetColor(Color::White());
  } else {
    ScreenKit::Show(starsHolder.Get(), true);
    // The default of -1 matters because level 0 is a real level: -1 lights no star, 0 lights the
    // first, and 2 lights stars 0, 1 and 2.
    const int level = data ? data->GetInt("Consumable_Level_" + weaponName, -1) : -1;
    for (size_t s = 0; s < stars.size(); ++s)
      if (Image* star = stars[s].Get()) star->SetColor(static_cast<int>(s) <= level ? kStarLit : kStarOff);
    // Black tint leaves just the silhouette of a weapon that is not owned; white shows the sprite
    // in its own colours.
    if (Image* i = icon.Get()) i->SetColor(Owned() ? Color::White() : Color{0.f, 0.f, 0.f, 1.f});
  }
  // Both tests are needed: a weapon name can be stored as equipped without the weapon having been
  // crafted, and the banner then stays hidden.
  ScreenKit::Show(equipedBanner.Get(), Owned() && Equipped());
}

void WeaponSlot::HighLight() { ScreenKit::HighLight(iHighlight.Get(), true); }  // the inventory pauses the game
void WeaponSlot::StopHighlight() { ScreenKit::StopHighlight(iHighlight.Get()); }

}  // namespace fs
