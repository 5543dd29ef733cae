#pragma once
// ExplorerBot: a player for headless runs and demos. Each frame it steers the move stick (through
// the input layer, like a pad) towards a portal of the loaded map, preferring ones that lead
// forward, jumps when a gap is ahead or when it is stuck, presses Play on the home screen and
// retry on the lose screen, fights the enemies that come for it (it faces the nearest one and presses
// attack when one is in reach; a portal locked until its guards fall is still its goal; a pack of
// enemies ahead, or a boss, gets a spell: it signs each unlocked element in turn, fire first, and
// casts; a boss of the map is sought out before any portal; an unlit element slab near its way is
// lit: it signs the slab's element, when unlocked, and steps onto it), and logs
// what it does ("[BOT] ..." lines). Its choices depend only on
// the game's state, so a seeded run with the bot is as reproducible as the game.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace fs {

class Boss;
class Button;
class Enemy;
class Input;
class Map;
class Portal;
class World;

class ExplorerBot {
 public:
  struct Report {
    int mapsEntered = 0;  // map loads seen after the first one
    int jumps = 0;
    int airMoves = 0, glides = 0;                       // second presses over a gap; of them, wind glides
    float distance = 0;                                 // horizontal distance the player moved while the bot steered
    int strikes = 0;                                    // attack presses
    int kills = 0;                                      // enemies of the map that died while the bot played it
    int casts = 0;                                      // fire cast at a pack
    std::string route;                                  // "ImperialRoad/0 > ImperialRoad/1 > ..."
    std::vector<std::string> seen;                      // every map entered, once each, in the order first seen
    int chestsOpened = 0;                               // chests the bot opened
    int slabsLit = 0;                                   // element slabs the bot lit (it signs their element)
    int coins = 0, gems = 0, materials = 0, level = 1;  // held at the last frame played
    int questsTaken = 0, questsClaimed = 0;             // quests accepted and claimed at their givers
  };

  // Installs the bot on `world` (one input-phase system); the world must outlive it.
  explicit ExplorerBot(World& world);
  virtual ~ExplorerBot() = default;

  const Report& report() const { return _report; }
  virtual std::string Summary() const;  // one line for the end of a run
  // The run's outcome for the host: 0 while it plays or when it reached its goal, else non-zero.
  virtual int exitCode() const { return 0; }

 protected:
  // Hooks for a bot with a goal (the campaign bot): the portal to head for on the loaded map; whether
  // a portal may be headed for; and its own steering before the way to the target (true: it steered).
  virtual Portal* ChooseTarget() const;
  virtual bool MayHeadFor(const Portal& portal) const;
  virtual bool Plan(const Vector3& /*playerPosition*/, float /*dt*/) { return false; }
  virtual void Watch(float /*dt*/) {}  // every frame, menus too, before anything else
  // Whether the nearest enemy is left alone rather than fought (one it cannot get at).
  virtual bool LeftAlone(const Enemy& /*nearest*/, float /*distance*/) { return false; }
  virtual bool Ignores(const Enemy& /*enemy*/) const { return false; }  // left alone for now: no spell at it
  // Before anything else while playing (a screen it works through); true while busy.
  virtual bool Busy(const Vector3& /*playerPosition*/, float /*dt*/) { return false; }
  // Whether a screen over the game (the bag that a level opens) is read a moment and closed by this
  // class; a bot that shops in it closes it itself.
  virtual bool ClosesScreens() const { return true; }
  // A finger's tap at the centre of a button on screen (down now, up at the next frame); false when
  // the button is not shown or not usable.
  bool Tap(const Button& button);
  void Tick();
  void Steer(const Vector3& playerPosition, const Vector3& target);
  static Boss* LivingBoss(Map& m);  // a boss of the map that is alive and fights
  void ReportBoss(float dt);        // counts the fight's time; logs its end when the boss falls
  bool GapAhead(const Vector3& position, const Vector3& direction, float depth = 3.f) const;
  void PressJump();
  // Faces and strikes the nearest enemy that came for the player; true while it fights one.
  bool Fight(const Vector3& playerPosition);
  void CountKills();
  void CountProgress();  // the report's coins, gems, materials and level
  // Steers to loot lying near the route and opens closed chests near it; true while it does.
  bool Gather(const Vector3& playerPosition);
  // An unlit element slab near the way whose element it has: sign that element, step onto it.
  bool SolveSlab(const Vector3& playerPosition, float dt);
  // With a pack ahead: signs the next unlocked element (on the d-pad, one a frame) and casts it; true
  // while busy.
  bool CastAtPack(const Vector3& playerPosition);
  // Quests: answers talks, pop-ups and the chapter screen, walks to a giver with a quest to take or
  // claim, and to the lit quest objects of the current quest; true while it does.
  bool Quests(const Vector3& playerPosition);
  void PressPad(const char* button);  // down this frame, up at the next
  void SetStick(const Vector2& value);
  void SetLook(float x);  // the right stick, sideways: turns the camera
  void Stop();            // both sticks released

  World& _world;
  Input& _input;
  Report _report;
  Ref<Map> _map;  // the map the current target belongs to (a reload of the same map is another one)
  bool _hadMap = false;
  int _targetIndex = -1;
  float _targetTime = 0;         // seconds spent heading for the current target
  std::vector<int> _outOfReach;  // portals of this map visit the bot gave up on
  Vector3 _lastPosition{0.f};
  bool _hasLastPosition = false;
  float _stuckTime = 0;
  int _jumpHeldFrames = 0;
  bool _attackHeld = false;
  bool _lockHeld = false;
  float _lockCooldown = 0;
  bool _interactHeld = false;
  const void* _detour = nullptr;  // the pickup or chest the bot is heading for
  float _detourTime = 0;
  std::vector<const void*> _skipped;        // pickups and chests of this map it gave up on
  std::vector<const void*> _pressedChests;  // chests of this map it pressed interact at
  std::string _signs;                       // d-pad signs still to give
  const void* _slab = nullptr;              // the slab it goes to light
  float _slabTime = 0;                      // seconds spent on it
  std::vector<const void*> _skippedSlabs;   // slabs it gave up on, on this map
  int _nextElement = 0;                     // the element table's entry to sign next (if unlocked)
  std::string _signHeld;                    // the d-pad button down this frame ("" none)
  bool _signWait = false;                   // the frame between a sign's release and the next sign
  float _attackCooldown = 0;
  float _castCooldown = 0;  // seconds until the next fire sign; weapons in between
  Ref<Boss> _boss;          // the boss it goes for, until it falls
  float _bossTime = 0;      // seconds since it went for it
  std::string _bossName;
  int _aliveOnMap = -1;  // living enemies of the current map at the last count
  float _jumpCooldown = 0;
  int64_t _menuWait = 0;
  Vector2 _stick{0.f};
  Vector2 _look{0.f};
  bool _tapHeld = false;
  Vector2 _tapAt{0.f};
  std::string _padHeld;              // a pad button pressed for one frame ("" none)
  const void* _giver = nullptr;      // the quest giver it heads for
  float _giverTime = 0;              // seconds spent on it
  bool _leavingGiver = false;        // walking out of its reach, to talk again
  std::vector<const void*> _givers;  // givers of this map it gave up on
  std::string _lastStatus;           // quest statuses at the last frame, for the report
  int _answerWait = 0;               // frames since the last answer to a talk, pop-up or screen
};

}  // namespace fs
