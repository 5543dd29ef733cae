#include "app/ExplorerBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "combat/BattleManager.h"
#include "core/Game.h"
#include "core/LabelManager.h"
#include "core/Map.h"
#include "core/MenuHome.h"
#include "core/MenuLose.h"
#include "core/MenuWin.h"
#include "core/Portal.h"
#include "elements/BadgeElement.h"
#include "elements/ElementManager.h"
#include "enemies/Boss.h"
#include "enemies/CheckLock.h"
#include "enemies/Enemy.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryFilter.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/ButtonManagerTPS.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "progression/Chest.h"
#include "progression/Collectable.h"
#include "progression/CollectableManager.h"
#include "progression/ExperienceManager.h"
#include "progression/MenuInventory.h"
#include "progression/MoneyManager.h"
#include "progression/ScreenOpeners.h"
#include "progression/SimpleCollect.h"
#include "quests/ChapterManager.h"
#include "quests/Conversation.h"
#include "quests/QuestGiver.h"
#include "quests/QuestManager.h"
#include "quests/QuestPopUp.h"
#include "quests/QuestTriggerEvent.h"
#include "world/ElementSlab.h"
#include "world/InteractableItem.h"
#include "world/PopupFeedback.h"

namespace fs {

namespace {

constexpr float kArrived = 0.25f;      // it stops this close to a portal's centre, well inside its trigger
constexpr float kStuckSpeed = 1.f;     // units per second below which the bot counts as stuck
constexpr float kStuckJump = 0.75f;    // seconds stuck before it jumps
constexpr float kGapProbe = 2.5f;      // how far ahead it looks for ground
constexpr float kGapDepth = 3.f;       // ground more than 2 units below the feet is a gap
constexpr float kFallDepth = 40.f;     // in the air: no ground this far below ahead is a gap
constexpr float kJumpCooldown = 1.f;   // seconds between two jumps
constexpr int kJumpHold = 3;           // frames the jump button stays down
constexpr float kLookFrom = 0.5f;      // radians off the camera's heading from which it turns the camera
constexpr float kLookFull = 1.5f;      // radians off at which it pushes the right stick all the way
constexpr int kFinger = 50;            // the bot's pointer id for menu taps
constexpr int64_t kMenuFrames = 60;    // frames a menu is left on screen before the bot answers it
constexpr float kGiveUp = 30.f;        // seconds after which a portal not reached counts as out of reach
constexpr float kLockedWait = 5.f;     // how far from a locked portal it waits for it to open
constexpr float kEngage = 9.f;         // an enemy that came this close is fought before the way goes on
constexpr float kStrikeEvery = 0.45f;  // seconds between two attack presses: one strike plays out, the combo goes on
constexpr float kLockEvery = 0.5f;     // seconds between two lock presses
constexpr float kStrikeReach = 2.6f;   // from the player to the enemy: the weapons reach it
constexpr float kLootReach = 12.f;     // loot lying this close is picked up on the way
constexpr float kChestReach = 30.f;    // a closed chest this close is opened on the way
constexpr float kChestArrived = 2.5f;  // it presses interact this close to a chest
constexpr float kDetourGiveUp = 6.f;   // seconds after which a pickup or chest not reached is left
constexpr bool kCastsAtPacks = true;   // it signs and casts its unlocked elements in turn at a pack
constexpr float kPackRange = 16.f;     // enemies this close and ahead of the player make a pack ...
constexpr int kPackSize = 2;           // ... when there are at least this many
constexpr float kPackAngle = 35.f;     // degrees off the player's facing that count as ahead
constexpr float kAimAngle = 12.f;      // a fireball is cast when one of them is this close to the facing
constexpr float kCastEvery = 4.f;      // seconds from one fire sign to the next
constexpr float kSlabReach = 45.f;     // an unlit slab this near is lit before walking on
constexpr float kSlabGiveUp = 15.f;    // seconds after which a slab not lit is left alone

bool Forward(const Portal& p) {
  return p.Has(PortalType::Next) || p.Has(PortalType::ZonePortal) || p.Has(PortalType::Optional);
}

std::string MapName(const Game& g) { return g.currentZone + "/" + g.currentMap; }

std::string Destination(const Portal& p) { return p.zone + "/" + std::to_string(p.nextMap); }

// The close button of a screen that opened over the game by itself (the talent tab at level 2).
Button* OpenScreenClose() {
  ScreenOpeners* s = ScreenOpeners::Instance.Get();
  MenuInventory* inventory = s ? s->menuInventory.Get() : nullptr;
  if (!inventory || !inventory->gameObject().activeInHierarchy()) return nullptr;
  return inventory->bClose.Get();
}

}  // namespace

// A portal the bot may head for: open, or locked only until its guards fall (it fights them there).
bool ExplorerBot::MayHeadFor(const Portal& p) const {
  if (p.once) return false;
  return !p._isLocked || p.unlockType == UnlockType::EnemiesCleared;
}

ExplorerBot::ExplorerBot(World& world) : _world(world), _input(world.GetModule<Input>()) {
  // Before the input layer's own dispatch, so the bot's stick and buttons act in the same frame.
  world.AddSystem(Phase::Input, -10, [this] { Tick(); });
}

void ExplorerBot::CountProgress() {
  if (const MoneyManager* money = MoneyManager::Instance.Get()) {
    _report.coins = money->playerCoins;
    _report.gems = money->playerGems;
  }
  int materials = 0;
  for (int i = static_cast<int>(CollectableItems::Copper); i <= static_cast<int>(CollectableItems::Special); ++i)
    materials += CollectableManager::GetCount(static_cast<CollectableItems>(i));
  _report.materials = materials;
  const LabelManager* labels = LabelManager::Instance.Get();
  if (const ExperienceManager* xp = labels ? labels->experienceManager.Get() : nullptr)
    _report.level = xp->currentLevel;
}

std::string ExplorerBot::Summary() const {
  return "[BOT] explorer: " + std::to_string(_report.mapsEntered) + " portal trips, " + std::to_string(_report.jumps) +
         " jumps (" + std::to_string(_report.airMoves) + " in the air, " + std::to_string(_report.glides) +
         " glides), " + Format::Fixed(_report.distance, 1) + " units walked, " + std::to_string(_report.kills) +
         " kills, " + std::to_string(_report.casts) + " casts; route " + _report.route + "; " +
         std::to_string(_report.seen.size()) + (_report.seen.size() == 1 ? " map" : " maps") + " seen; " +
         std::to_string(_report.chestsOpened) + (_report.chestsOpened == 1 ? " chest" : " chests") + " opened; " +
         std::to_string(_report.slabsLit) + (_report.slabsLit == 1 ? " slab" : " slabs") + " lit; " +
         std::to_string(_report.coins) + " coins, " + std::to_string(_report.gems) + " gems, " +
         std::to_string(_report.materials) + " materials, level " + std::to_string(_report.level) +
         (_report.questsTaken ? "; " + std::to_string(_report.questsTaken) + " quests taken, " +
                                    std::to_string(_report.questsClaimed) + " claimed"
                              : std::string());
}

void ExplorerBot::ReportBoss(float dt) {
  Boss* boss = _boss.Get();
  if (_bossName.empty()) return;
  if (boss && boss->isAlive) {
    _bossTime += dt;
    return;
  }
  // Fallen (or gone with its map after a lost fight: then nothing is said).
  PlayerTPS* p = OVBehaviour::player<PlayerTPS>();
  if (boss && p) {
    char line[160];
    std::snprintf(line, sizeof line, "[BOT] beat %s in %.1f s with %.0f health left", _bossName.c_str(), _bossTime,
                  p->currentHP + p->currentExtraHP + p->currentShieldHP);
    Log::Info(line);
  }
  _boss = {};
  _bossName.clear();
}

Boss* ExplorerBot::LivingBoss(Map& m) {
  for (Enemy* e : m.Enemies<Enemy>())
    if (auto* b = dynamic_cast<Boss*>(e); b && b->isAlive && b->bossActivated && b->gameObject().activeInHierarchy())
      return b;
  return nullptr;
}

bool ExplorerBot::SolveSlab(const Vector3& position, float dt) {
  Game* g = OVBehaviour::game();
  Map* m = g ? g->map.Get() : nullptr;
  PlayerTPS* p = OVBehaviour::player<PlayerTPS>();
  ElementManager* elements = p ? p->elementManager.Get() : nullptr;
  if (!m || !elements) return false;
  const Vector3 flat(1.f, 0.f, 1.f);
  ElementSlab* best = nullptr;
  float nearest = kSlabReach;
  for (ElementSlab* s : m->gameObject().GetComponentsInChildren<ElementSlab>()) {
    if (s == _slab && s->_onceActivated) {
      ++_report.slabsLit;
      Log::Info("[BOT] " + MapName(*g) + ": lit the " + std::string(FindElement(s->elementType)->name) + " slab");
      _slab = nullptr;
    }
    if (s->_onceActivated || !s->item || !FindElement(s->elementType) || !ElementManager::IsUnlocked(s->elementType))
      continue;
    if (std::find(_skippedSlabs.begin(), _skippedSlabs.end(), s) != _skippedSlabs.end()) continue;
    const float d = Math::Distance(position * flat, s->transform().position() * flat);
    if (d < nearest) nearest = d, best = s;
  }
  if (!best) return false;
  const ElementInfo* element = FindElement(best->elementType);
  if (best != _slab) {
    _slab = best;
    _slabTime = 0.f;
    Log::Info("[BOT] " + MapName(*g) + ": goes to light the " + element->name + " slab");
  }
  _slabTime += dt;
  if (_slabTime > kSlabGiveUp) {
    Log::Info("[BOT] " + MapName(*g) + ": the " + std::string(element->name) + " slab is out of reach");
    _skippedSlabs.push_back(best);
    _slab = nullptr;
    return false;
  }
  if (elements->currentElementType != best->elementType) {
    // The signs are given one a frame by the cast routine (Fight runs first every frame).
    if (_signs.empty() && !_signWait) _signs = element->sequence;
    Stop();
    return true;
  }
  Steer(position, best->transform().position());
  return true;
}

Portal* ExplorerBot::ChooseTarget() const {
  Game* g = OVBehaviour::game();
  Map* m = g ? g->map.Get() : nullptr;
  if (!m) return nullptr;
  PlayerTPS* p = OVBehaviour::player<PlayerTPS>();
  Vector3 from = p ? p->transform().position() : Vector3(0.f);
  // An open portal to a map not seen yet first (so optional ways are taken too), forward ones before
  // backward ones, the nearest of those; portals found out of reach on this visit are left out.
  Portal* best = nullptr;
  bool bestNew = false, bestForward = false;
  float bestDistance = 0;
  for (size_t i = 0; i < m->portalsPoints.size(); ++i) {
    Portal* portal = m->portalsPoints[i].Get();
    if (!portal || !MayHeadFor(*portal)) continue;
    if (std::find(_outOfReach.begin(), _outOfReach.end(), static_cast<int>(i)) != _outOfReach.end()) continue;
    bool fresh = std::find(_report.seen.begin(), _report.seen.end(), Destination(*portal)) == _report.seen.end();
    bool forward = Forward(*portal);
    float d = Math::Distance(from, portal->transform().position());
    bool better = !best || (fresh && !bestNew) ||
                  (fresh == bestNew && ((forward && !bestForward) || (forward == bestForward && d < bestDistance)));
    if (better) {
      best = portal;
      bestNew = fresh;
      bestForward = forward;
      bestDistance = d;
    }
  }
  return best;
}

bool ExplorerBot::GapAhead(const Vector3& position, const Vector3& direction, float depth) const {
  RaycastHit hit;
  QueryFilter filter;
  PlayerTPS* p = OVBehaviour::player<PlayerTPS>();
  if (p) filter.ignoreHierarchy = &p->gameObject();
  Vector3 probe = position + direction * kGapProbe + Vector3(0.f, 1.f, 0.f);
  // As the simulation stands: a query that pushed moved transforms first would make the recorded run
  // differ from its replay, which has no bot.
  return !_world.GetModule<PhysicsWorld>().RaycastAsSimulated(probe, Vector3(0.f, -1.f, 0.f), hit, depth, filter);
}

void ExplorerBot::SetStick(const Vector2& value) {
  // Only changes are sent, like a real stick's events (recordings stay small).
  if (value == _stick) return;
  _stick = value;
  _input.SetPadStick(PadStick::Left, value);
}

void ExplorerBot::SetLook(float x) {
  // In quarter steps, so that a turn sends a few events rather than one every frame.
  Vector2 value(std::round(std::clamp(x, -1.f, 1.f) * 4.f) / 4.f, 0.f);
  if (value == _look) return;
  _look = value;
  _input.SetPadStick(PadStick::Right, value);
}

void ExplorerBot::Stop() {
  SetStick(Vector2(0.f));
  SetLook(0.f);
}

void ExplorerBot::PressJump() {
  _input.PadButtonDown("A");
  _jumpHeldFrames = kJumpHold;
  _jumpCooldown = kJumpCooldown;
  ++_report.jumps;
}

void ExplorerBot::Steer(const Vector3& position, const Vector3& target) {
  Vector3 to = target - position;
  to.y = 0.f;
  float length = Math::Magnitude(to);
  if (length < 1e-4f) {
    Stop();
    return;
  }
  Vector3 direction = to / length;
  // The stick is read relative to the camera's flattened forward.
  Vector3 forward(0.f, 0.f, 1.f);
  if (Camera* c = Camera::main()) forward = c->transform().forward();
  forward.y = 0.f;
  forward = Math::Magnitude(forward) > 1e-4f ? Math::Normalized(forward) : Vector3(0.f, 0.f, 1.f);
  Vector3 right = Math::Cross(Vector3(0.f, 1.f, 0.f), forward);
  float side = Math::Dot(direction, right), ahead = Math::Dot(direction, forward);
  SetStick(Vector2(side, ahead));
  // A target off to the side or behind: turn the camera towards it with the right stick, as a player
  // swipes, so the bot walks ahead instead of backing into the camera.
  float off = std::atan2(side, ahead);
  SetLook(std::abs(off) < kLookFrom ? 0.f : off / kLookFull);
  PlayerTPS* p = OVBehaviour::player<PlayerTPS>();
  CharacterMotor* motor = p && p->controller ? p->controller->motor() : nullptr;
  bool grounded = motor && motor->isStableOnGround();
  if (grounded && _jumpCooldown <= 0.f && GapAhead(position, direction, kGapDepth)) {
    Log::Info("[BOT] gap ahead: jump");
    PressJump();
  } else if (!grounded && motor && _jumpHeldFrames == 0 && p->controller->canDive && p->controller->_yVelocity < 0.f &&
             GapAhead(position, direction, kFallDepth)) {
    // Coming down over a gap: the air move of the charged element (a glide with wind) carries it on.
    const bool wind = p->elementManager && p->elementManager->currentElementType == ElementType::wind;
    Log::Info(wind ? "[BOT] gap below: glide" : "[BOT] gap below: second jump");
    PressJump();
    ++_report.airMoves;
    _report.glides += wind;
  }
}

namespace {
std::string LowerName(const ElementInfo& e) {
  std::string n = e.name;
  if (!n.empty()) n[0] = static_cast<char>(n[0] - 'A' + 'a');
  return n;
}
}  // namespace

bool ExplorerBot::CastAtPack(const Vector3& position) {
  PlayerTPS* p = OVBehaviour::player<PlayerTPS>();
  Game* g = OVBehaviour::game();
  Map* m = g ? g->map.Get() : nullptr;
  ElementManager* elements = p ? p->elementManager.Get() : nullptr;
  if (!kCastsAtPacks || !m || !elements) return false;
  if (!_signs.empty() || _signWait) {  // signing: a sign down one frame, up the next, then the next sign
    if (_signWait) {
      _signWait = false;
      return true;
    }
    const char sign = _signs.front();
    _signs.erase(0, 1);
    _signHeld = sign == '1' ? "DPadLeft" : sign == '2' ? "DPadUp" : "DPadRight";
    _input.PadButtonDown(_signHeld);
    _signWait = true;
    return true;
  }
  if (_slab) return false;  // the charge is for the slab it goes to light
  Vector3 forward = p->transform().forward();
  forward.y = 0.f;
  int ahead = 0;
  bool aimed = false;
  for (Enemy* e : m->Enemies<Enemy>()) {
    if (!e->isAlive || !e->gameObject().activeInHierarchy() || Ignores(*e)) continue;
    Vector3 d = e->transform().position() - position;
    d.y = 0.f;
    if (Math::Magnitude(d) > kPackRange) continue;
    float off = Math::Angle(forward, d);
    if (off <= kPackAngle) ahead += dynamic_cast<Boss*>(e) ? kPackSize : 1;  // a boss is worth a pack
    aimed = aimed || off <= kAimAngle;
  }
  if (ahead < kPackSize || !aimed) return false;
  if (elements->currentElementType == ElementType::none) {
    if (_castCooldown > 0.f) return false;
    // Every unlocked element in turn (fire first; only fire on a fresh game).
    int count = 0;
    const ElementInfo* table = Elements(count);
    const ElementInfo* next = nullptr;
    for (int i = 0; i < count && !next; ++i) {
      const ElementInfo& e = table[(_nextElement + i) % count];
      if (ElementManager::IsUnlocked(e.type)) next = &e, _nextElement = (_nextElement + i + 1) % count;
    }
    if (!next) return false;
    Log::Info("[BOT] pack of " + std::to_string(ahead) + " ahead: signs " + LowerName(*next));
    _signs = next->sequence;
    _castCooldown = kCastEvery;
    return true;
  }
  if (_attackCooldown <= 0.f && !_attackHeld) {
    const ElementInfo* e = FindElement(elements->currentElementType);
    Log::Info("[BOT] casts " + (e ? LowerName(*e) : std::string("?")) + " at a pack of " + std::to_string(ahead));
    _input.PadButtonDown("X");
    _attackHeld = true;
    _attackCooldown = kStrikeEvery;
    ++_report.casts;
    return true;
  }
  return false;
}

bool ExplorerBot::Fight(const Vector3& position) {
  PlayerTPS* p = OVBehaviour::player<PlayerTPS>();
  CheckLock* lock = p ? p->checkLock.Get() : nullptr;
  if (!lock) return false;
  if (CastAtPack(position)) return true;
  Enemy* nearest = lock->ClosestEnemy(position);
  if (!nearest || Math::Distance(nearest->transform().position(), position) > kEngage) return false;
  if (LeftAlone(*nearest, Math::Distance(nearest->transform().position(), position))) return false;
  Steer(position, nearest->transform().position());
  BattleManager* battle = p->battleManager.Get();
  // Lock on first (the character then faces its target), then strike in combos while in reach.
  // A press takes effect a frame or two later (on the button's release): no second press before it.
  if (battle && !battle->isInLockMode && !_lockHeld && _lockCooldown <= 0.f) {
    _input.PadButtonDown("RB");
    _lockHeld = true;
    _lockCooldown = kLockEvery;
  }
  bool inReach = Math::Distance(nearest->transform().position(), position) <= kStrikeReach;
  if (battle && inReach && _attackCooldown <= 0.f && !_attackHeld) {
    _input.PadButtonDown("X");
    _attackHeld = true;
    _attackCooldown = kStrikeEvery;
    ++_report.strikes;
  }
  return true;
}

void ExplorerBot::CountKills() {
  Game* g = OVBehaviour::game();
  Map* m = g ? g->map.Get() : nullptr;
  int alive = m ? m->EnemiesLeft() : 0;
  if (_aliveOnMap > alive) {
    _report.kills += _aliveOnMap - alive;
    Log::Info("[BOT] kill: " + std::to_string(_report.kills) + " so far, " + std::to_string(alive) + " left here");
  }
  _aliveOnMap = alive;
}

bool ExplorerBot::Gather(const Vector3& position) {
  Game* g = OVBehaviour::game();
  Map* m = g ? g->map.Get() : nullptr;
  if (!m) return false;
  const Vector3 flat(1.f, 0.f, 1.f);
  auto skipped = [this](const void* o) { return std::find(_skipped.begin(), _skipped.end(), o) != _skipped.end(); };
  const void* best = nullptr;
  Vector3 goal{0.f};
  float nearest = kLootReach;
  // A badge a boss left is the first thing picked up (it unlocks its element and wakes the zone).
  if (Transform* trash = g->trash.Get())
    for (BadgeElement* b : trash->gameObject().GetComponentsInChildren<BadgeElement>())
      if (!b->_picked && !skipped(b)) {
        float d = Math::Distance(position * flat, b->transform().position() * flat);
        if (!best && d < kChestReach) {
          best = b;
          goal = b->transform().position();
          if (b != _detour) Log::Info("[BOT] " + MapName(*g) + ": heading for the " + b->element + " badge");
        }
      }
  if (Transform* trash = best ? nullptr : g->trash.Get())
    for (Collectable* c : trash->gameObject().GetComponentsInChildren<Collectable>())
      if (c->canCollect && !skipped(c)) {
        float d = Math::Distance(position * flat, c->transform().position() * flat);
        // The pickup it heads for stays its goal while it lies in reach: switching to whichever is
        // nearest each frame can circle between two for ever.
        bool current = c == _detour && d < kLootReach;
        if (current || (d < nearest && best != _detour)) nearest = d, best = c, goal = c->transform().position();
      }
  // A chest pressed that stopped being interactable was opened.
  for (Chest* c : m->gameObject().GetComponentsInChildren<Chest>())
    if (!c->isInteractable)
      if (auto at = std::find(_pressedChests.begin(), _pressedChests.end(), c); at != _pressedChests.end()) {
        _pressedChests.erase(at);
        ++_report.chestsOpened;
        Log::Info("[BOT] " + MapName(*g) + ": chest opened");
      }
  Chest* chest = nullptr;
  if (!best) {
    nearest = kChestReach;
    for (Chest* c : m->gameObject().GetComponentsInChildren<Chest>())
      if (c->isInteractable && !skipped(c)) {
        float d = Math::Distance(position * flat, c->transform().position() * flat);
        if (d < nearest) nearest = d, best = c, chest = c, goal = c->transform().position();
      }
  }
  if (!best) {
    _detour = nullptr;
    return false;
  }
  if (best != _detour) {
    _detour = best;
    _detourTime = 0.f;
    if (chest) Log::Info("[BOT] " + MapName(*g) + ": heading for a chest");
  }
  _detourTime += _world.clock().unscaledDeltaTime;
  if (_detourTime > kDetourGiveUp) {
    _skipped.push_back(best);
    _detour = nullptr;
    return false;
  }
  if (chest && nearest < kChestArrived) {
    Stop();
    _input.PadButtonDown("Y");
    _interactHeld = true;
    if (std::find(_pressedChests.begin(), _pressedChests.end(), chest) == _pressedChests.end())
      _pressedChests.push_back(chest);
    return true;
  }
  Steer(position, goal);
  return true;
}

void ExplorerBot::Tick() {
  float dt = _world.clock().unscaledDeltaTime;
  if (_jumpHeldFrames > 0 && --_jumpHeldFrames == 0) _input.PadButtonUp("A");
  if (_attackHeld) {
    _input.PadButtonUp("X");
    _attackHeld = false;
  }
  if (_lockHeld) {
    _input.PadButtonUp("RB");
    _lockHeld = false;
  }
  if (_interactHeld) {
    _input.PadButtonUp("Y");
    _interactHeld = false;
  }
  if (!_signHeld.empty()) {
    _input.PadButtonUp(_signHeld);
    _signHeld.clear();
  }
  if (!_padHeld.empty()) {
    _input.PadButtonUp(_padHeld);
    _padHeld.clear();
  }
  _attackCooldown -= dt;
  _castCooldown -= dt;
  _lockCooldown -= dt;
  if (_tapHeld) {
    _input.PointerUp(kFinger, _tapAt);
    _tapHeld = false;
  }
  _jumpCooldown -= dt;
  Watch(dt);
  Game* g = OVBehaviour::game();
  PlayerTPS* p = OVBehaviour::player<PlayerTPS>();
  if (!g || !p) return;

  // Menus: play from the home screen, retry after a loss.
  if (g->state() != States::Playing) {
    Stop();
    _hasLastPosition = false;
    if (++_menuWait < kMenuFrames) return;
    _menuWait = 0;
    Button* answer = nullptr;
    if (g->state() == States::Home && g->menuHome) answer = g->menuHome->bPlay.Get();
    if (g->state() == States::Lose && g->menuLose) answer = g->menuLose->bRetry.Get();
    if (g->state() == States::Win && g->menuWin) answer = g->menuWin->bNext.Get();
    // A tap like a finger's, so that a recording of the run holds it.
    if (answer && Tap(*answer)) Log::Info("[BOT] menu: " + answer->gameObject().name());
    return;
  }
  // A screen over the game is read a moment, then closed with its button.
  if (Button* close = ClosesScreens() ? OpenScreenClose() : nullptr) {
    Stop();
    if (++_menuWait < kMenuFrames) return;
    _menuWait = 0;
    if (Tap(*close)) Log::Info("[BOT] closes the inventory");
    return;
  }
  _menuWait = 0;

  Map* m = g->map.Get();
  if (!(Ref<Map>(m) == _map) || (!m && _hadMap)) {
    if (_hadMap) ++_report.mapsEntered;
    _map = m;
    _hadMap = m != nullptr;
    _targetIndex = -1;
    _outOfReach.clear();
    _aliveOnMap = m ? m->EnemiesLeft() : -1;
    _detour = nullptr;
    _skipped.clear();
    _pressedChests.clear();
    _givers.clear();
    _giver = nullptr;
    _slab = nullptr;
    _skippedSlabs.clear();
    if (m) {
      _report.route += (_report.route.empty() ? "" : " > ") + MapName(*g);
      if (std::find(_report.seen.begin(), _report.seen.end(), MapName(*g)) == _report.seen.end())
        _report.seen.push_back(MapName(*g));
    }
  }
  Portal* target = nullptr;
  if (m && _targetIndex >= 0 && static_cast<size_t>(_targetIndex) < m->portalsPoints.size())
    target = m->portalsPoints[static_cast<size_t>(_targetIndex)].Get();
  if (target && _targetTime > kGiveUp) {
    Log::Info("[BOT] " + MapName(*g) + ": portal " + std::to_string(_targetIndex) + " is out of reach");
    _outOfReach.push_back(_targetIndex);
    target = nullptr;
  }
  CountKills();
  CountProgress();
  if (!target || !MayHeadFor(*target)) {
    target = ChooseTarget();
    _targetTime = 0.f;
    _targetIndex = -1;
    if (m && target)
      for (size_t i = 0; i < m->portalsPoints.size(); ++i)
        if (m->portalsPoints[i].Get() == target) _targetIndex = static_cast<int>(i);
    if (target) Log::Info("[BOT] " + MapName(*g) + ": heading for portal " + std::to_string(_targetIndex));
  }

  Vector3 position = p->transform().position();
  if (_hasLastPosition && dt > 0.f) {
    Vector3 moved = position - _lastPosition;
    moved.y = 0.f;
    float step = Math::Magnitude(moved);
    _report.distance += step;
    _stuckTime = step / dt < kStuckSpeed && target ? _stuckTime + dt : 0.f;
  }
  _lastPosition = position;
  _hasLastPosition = true;
  ReportBoss(dt);
  if (Busy(position, dt)) return;
  if (Quests(position)) return;
  if (Fight(position)) return;
  if (Gather(position)) return;
  if (SolveSlab(position, dt)) return;
  if (Plan(position, dt)) return;
  // A boss standing on the map is the way on: its portal opens when it falls.
  if (Boss* boss = m ? LivingBoss(*m) : nullptr) {
    if (_boss.Get() != boss) {
      Log::Info("[BOT] " + MapName(*g) + ": goes for the boss " + boss->name());
      _boss = boss;
      _bossName = boss->name();
      _bossTime = 0.f;
    }
    Steer(position, boss->transform().position());
    return;
  }
  if (!target) {
    Stop();
    return;
  }
  Vector3 goal = target->transform().position();
  // A portal still locked is awaited outside its trigger, so that walking in once it opens counts.
  float arrived = target->_isLocked ? kLockedWait : kArrived;
  if (Math::Distance(position * Vector3(1.f, 0.f, 1.f), goal * Vector3(1.f, 0.f, 1.f)) < arrived) {
    Stop();
    return;
  }
  // Only time spent walking towards it counts: fights, loot, chests and waiting by a locked portal
  // whose guards still stand are not a failure to reach it.
  _targetTime += dt;
  Steer(position, goal);
  if (_stuckTime > kStuckJump && _jumpCooldown <= 0.f) {
    Log::Info("[BOT] stuck: jump");
    PressJump();
    _stuckTime = 0.f;
  }
}

// ---- quests

namespace {

constexpr float kGiverReach = 2.5f;   // it stops this close to a giver, well inside its volume
constexpr float kGiverLeave = 9.f;    // and walks this far out to talk to it again
constexpr float kGiverGiveUp = 40.f;  // seconds on one giver before it gives up
constexpr int kAnswerFrames = 20;     // frames between two answers

bool Shown(const Ref<Button>& b) { return b && b->gameObject().activeInHierarchy() && b->interactable; }

}  // namespace

bool ExplorerBot::Tap(const Button& button) {
  if (_tapHeld || !button.interactable || !button.gameObject().activeInHierarchy()) return false;
  RectTransform* rect = button.gameObject().GetComponent<RectTransform>();
  if (!rect) return false;
  _tapAt = rect->screenRect().center();
  _input.PointerDown(kFinger, _tapAt);
  _tapHeld = true;
  return true;
}

void ExplorerBot::PressPad(const char* button) {
  _input.PadButtonDown(button);
  _padHeld = button;
}

bool ExplorerBot::Quests(const Vector3& position) {
  QuestManager* quests = QuestManager::Instance.Get();
  if (!quests) return false;
  // The report follows the stored statuses, whoever changed them.
  std::string statuses;
  for (const Quest& q : quests->QuestList) {
    const QuestStatus now = quests->StoredStatus(q.Id);
    statuses += static_cast<char>('0' + static_cast<int>(now));
  }
  if (!_lastStatus.empty() && _lastStatus.size() == statuses.size())
    for (size_t i = 0; i < statuses.size(); ++i)
      if (statuses[i] != _lastStatus[i]) {
        const std::string& id = quests->QuestList[i].Id;
        if (statuses[i] == '1') {
          ++_report.questsTaken;
          Log::Info("[BOT] quest taken: " + id);
        }
        if (statuses[i] == '3') {
          ++_report.questsClaimed;
          Log::Info("[BOT] quest claimed: " + id);
        }
      }
  _lastStatus = statuses;

  // Screens first: the chapter screen plays its mission; a pop-up accepts or claims; a talk answers.
  const bool answerNow = ++_answerWait >= kAnswerFrames;
  if (ChapterManager* chapter = ChapterManager::Instance.Get(); chapter && chapter->IsOpen()) {
    Stop();
    if (answerNow && Shown(chapter->bPlay)) {
      _answerWait = 0;
      Log::Info("[BOT] chapter: play");
      Tap(*chapter->bPlay);
    }
    return true;
  }
  if (PopupFeedback* feedback = PopupFeedback::InHud(); feedback && feedback->gameObject().activeInHierarchy()) {
    Stop();
    if (answerNow && Shown(feedback->bOK)) {
      _answerWait = 0;
      Log::Info("[BOT] feedback pop-up: ok");
      Tap(*feedback->bOK);
    }
    return true;
  }
  if (QuestPopUp* popUp = quests->questPopUp.Get(); popUp && popUp->gameObject().activeInHierarchy()) {
    Stop();
    if (answerNow && (Shown(popUp->bAccept) || Shown(popUp->bClaim))) {
      _answerWait = 0;
      PressPad("Y");  // accept or claim (both on the interact action)
    }
    return true;
  }
  ConversationManager* talks = ConversationManager::Instance.Get();
  if (talks && talks->transform().childCount() > 0) {
    Stop();
    Conversation* c = talks->transform().GetChild(0)->gameObject().GetComponent<Conversation>();
    if (c && answerNow) {
      if (Shown(c->bYes) || Shown(c->bYesFree)) {
        _answerWait = 0;
        PressPad("Y");
      } else if (Shown(c->bNo)) {
        _answerWait = 0;
        PressPad("B");
      }
    }
    return true;
  }
  _answerWait = std::min(_answerWait, kAnswerFrames);

  Game* g = OVBehaviour::game();
  Map* m = g ? g->map.Get() : nullptr;
  if (!m) return false;
  const Quest* current = quests->HasQuest() ? quests->GetQuest(quests->currentQuest) : nullptr;
  // The lit quest objects of the current quest.
  if (current && quests->StoredStatus(current->Id) == QuestStatus::InProgress) {
    QuestTriggerEvent* nearest = nullptr;
    float best = 60.f;
    for (QuestTriggerEvent* t : m->gameObject().GetComponentsInChildren<QuestTriggerEvent>())
      if (t->questID == current->Id && t->gameObject().GetComponent<SimpleCollect>()) {
        const float d = Math::Distance(position, t->transform().position());
        if (d < best) best = d, nearest = t;
      }
    if (nearest) {
      Steer(position, nearest->transform().position());
      return true;
    }
  }
  // A giver with a quest to take (none held) or to claim.
  QuestGiver* giver = nullptr;
  for (QuestGiver* q : m->gameObject().GetComponentsInChildren<QuestGiver>()) {
    if (std::find(_givers.begin(), _givers.end(), q) != _givers.end()) continue;
    const QuestStatus s = quests->StoredStatus(q->questID);
    if ((s == QuestStatus::NotStarted && !current) || s == QuestStatus::Done) {
      giver = q;
      break;
    }
  }
  if (giver != _giver) {
    _giver = giver;
    _giverTime = 0.f;
    _leavingGiver = false;
    if (giver) Log::Info("[BOT] heading for " + giver->gameObject().name());
  }
  if (!giver) return false;
  _giverTime += _world.clock().unscaledDeltaTime;
  if (_giverTime > kGiverGiveUp) {
    Log::Info("[BOT] " + giver->gameObject().name() + " is out of reach");
    _givers.push_back(giver);
    _giver = nullptr;
    return false;
  }
  const Vector3 at = giver->transform().position();
  const float d = Math::Distance(position * Vector3(1.f, 0.f, 1.f), at * Vector3(1.f, 0.f, 1.f));
  if (!giver->interractable) _leavingGiver = true;  // talked already: out of reach and back
  if (_leavingGiver) {
    if (d > kGiverLeave) {
      _leavingGiver = false;
    } else {
      Vector3 away = position - at;
      away.y = 0.f;
      if (Math::SqrMagnitude(away) < 1e-4f) away = Vector3{0.f, 0.f, -1.f};
      Steer(position, at + Math::Normalized(away) * (kGiverLeave + 2.f));
      return true;
    }
  }
  if (d > kGiverReach) {
    Steer(position, at);
    return true;
  }
  Stop();
  ButtonManagerTPS* buttons = ButtonManagerTPS::Instance.Get();
  if (buttons && Shown(buttons->bInterract) && answerNow) {
    _answerWait = 0;
    Log::Info("[BOT] talks to " + giver->gameObject().name());
    PressPad("Y");
  }
  return true;
}

}  // namespace fs
