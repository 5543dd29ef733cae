#include "player/CameraSwipeArea.h"

#include <algorithm>

#include "combat/BattleManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/SwipeArea.h"
#include "player/CamTPS.h"
#include "player/PlayerTPS.h"

namespace fs {

FS_COMPONENT(CameraSwipeArea) { type.Base<OVBehaviour>(); }

namespace {

BattleManager* LockingBattleManager() {
  PlayerTPS* p = OVBehaviour::player<PlayerTPS>();
  BattleManager* b = p ? p->battleManager.Get() : nullptr;
  return b && b->isInLockMode ? b : nullptr;
}

}  // namespace

void CameraSwipeArea::Awake() {
  OVBehaviour::Awake();
  _area = gameObject().GetComponent<SwipeArea>();
  SwipeArea* area = _area.Get();
  if (!area) {
    Log::Warning("CameraSwipeArea on '" + gameObject().name() + "': no SwipeArea on the object; swipes do nothing");
    return;
  }
  area->onPress.AddListener(this, [this](const PointerEvent& e) { OnPress(e); });
  area->onDrag.AddListener(this, [this](const PointerEvent& e) { OnDrag(e); });
  area->onRelease.AddListener(this, [this](const PointerEvent& e) { OnRelease(e); });
}

void CameraSwipeArea::Start() { OnRelease(PointerEvent{}); }

void CameraSwipeArea::LateUpdate() { input = {0.f, 0.f}; }

void CameraSwipeArea::OnPress(const PointerEvent&) {
  isInputHeld = true;
  // A swipe always turns the follow camera: the lock view lets go while the finger is down.
  if (LockingBattleManager())
    if (CamTPS* c = cam<CamTPS>()) c->SetLockedCamera(nullptr);
}

void CameraSwipeArea::OnDrag(const PointerEvent& e) {
  const World& w = world();
  float width = static_cast<float>(std::max(1, w.screenWidth()));
  float height = static_cast<float>(std::max(1, w.screenHeight()));
  // Summed: a frame may carry several moves of the same finger.
  input += Vector2(e.delta.x / width, e.delta.y / height);
}

void CameraSwipeArea::OnRelease(const PointerEvent&) {
  isInputHeld = false;
  timeSinceLastInput = Time::time();
  // Letting go in lock mode locks the nearest enemy again.
  if (BattleManager* b = LockingBattleManager()) {
    b->lockedTarget = nullptr;
    b->OnLockButtonPressed();
  }
}

}  // namespace fs
