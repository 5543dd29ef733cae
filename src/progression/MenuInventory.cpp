/*
 * Switches between the inventory's four tabs and holds the game paused while it is open. The pause
 * hangs on OnEnable and OnDisable, not on Open and Close, so any way of activating or hiding the
 * object pauses and resumes the game. Tab looks are worked out afresh from stored home positions
 * on each change.
 */
#include "progression/MenuInventory.h"

#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "progression/ScreenKit.h"

namespace fs {

FS_COMPONENT(MenuInventory) {
  type.Base<OVBehaviour>()
      .Field("bClose", &MenuInventory::bClose)
      .Field("tabButtons", &MenuInventory::tabButtons)
      .Field("tabButtonSprites", &MenuInventory::tabButtonSprites)
      .Field("spellMenu", &MenuInventory::spellMenu)
      .Field("weaponsMenu", &MenuInventory::weaponsMenu)
      .Field("menuCollectables", &MenuInventory::menuCollectables)
      .Field("menuTalent", &MenuInventory::menuTalent)
      .Operation("Open", &MenuInventory::Open)
      .Operation("Close", &MenuInventory::Close)
      .Operation("ChangeTab", &MenuInventory::ChangeTab);
}

void MenuInventory::Awake() {
  OVBehaviour::Awake();
  // Empty entries also get a position, so that index i means the same tab in _tabHome and
  // tabButtons.
  for (const Ref<Button>& b : tabButtons) _tabHome.push_back(b ? b->transform().localPosition() : Vector3{});
  // `i` is captured by value, so each button keeps its own tab number.
  for (size_t i = 0; i < tabButtons.size(); ++i)
    if (Button* b = tabButtons[i].Get()) b->onClick.AddListener(this, [this, i] { ChangeTab(static_cast<int>(i)); });
  if (Button* b = bClose.Get()) b->onClick.AddListener(this, [this] { Close(); });
}

void MenuInventory::Start() {
  if (tabButtons.size() > static_cast<size_t>(kTalentTab)) ScreenKit::Show(tabButtons[kTalentTab].Get(), true);
}

void MenuInventory::OnEnable() {
  // The guard stops a repeated enable from saving the menu's own 0 as the scale to return to.
  if (!_paused) {
    _timeScaleBefore = Time::timeScale();
    _paused = true;
  }
  Time::SetTimeScale(0.f);
  ChangeTab(0);
}

void MenuInventory::OnDisable() {
  if (!_paused) return;
  _paused = false;
  // A saved 0.5 comes back as 0.5, but a saved 0, from opening while time already stood still,
  // becomes 1 so the game does not stay frozen.
  Time::SetTimeScale(_timeScaleBefore > 0.f ? _timeScaleBefore : 1.f);
}

void MenuInventory::Open(int tab) {
  gameObject().SetActive(true);
  // Activation has already chosen tab 0 through OnEnable, so only another tab needs a second
  // change.
  if (tab != 0) ChangeTab(tab);
}

void MenuInventory::Close() {
  ScreenKit::Sound("UI", "ButtonBack");
  if (PlayerTPS* p = player<PlayerTPS>())
    if (PlayerControllerTPS* c = p->controller.Get()) c->canMove = true;
  gameObject().SetActive(false);  // the time scale comes back
}

void MenuInventory::ChangeTab(int tab) {
  // A tab number out of range is ignored and the current tab stays.
  if (tab < 0 || tab >= kTabs) return;
  currentTab = tab;
  ScreenKit::Sound("UI", "Popup3");
  for (size_t i = 0; i < tabButtons.size(); ++i) {
    Button* b = tabButtons[i].Get();
    if (!b) continue;
    const bool selected = static_cast<int>(i) == tab;
    // The button's target graphic is preferred; if it is unset or not an Image, the Image on the
    // button's own object is used.
    Image* image = dynamic_cast<Image*>(b->targetGraphic.Get());
    if (!image) image = b->gameObject().GetComponent<Image>();
    // Sprite 0 is the selected look and sprite 1 the unselected one; if the list is too short, the
    // picture is left alone.
    const size_t sprite = selected ? 0 : 1;
    if (image && sprite < tabButtonSprites.size()) image->SetSprite(tabButtonSprites[sprite]);
    if (i < _tabHome.size()) {
      // Starting from the home position, not the present one, keeps the drop from adding up over
      // repeated changes.
      Vector3 p = _tabHome[i];
      if (!selected) p.y -= kTabDrop;
      b->transform().SetLocalPosition(p);
    }
  }
  ScreenKit::Show(spellMenu.Get(), tab == 0);
  ScreenKit::Show(weaponsMenu.Get(), tab == 1);
  ScreenKit::Show(menuCollectables.Get(), tab == 2);
  ScreenKit::Show(menuTalent.Get(), tab == 3);
}

}  // namespace fs
