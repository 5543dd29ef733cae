#include "app/CampaignBot.h"

#include <algorithm>
#include <cstdio>
#ifdef __linux__
#include <unistd.h>
#endif

#include "core/Game.h"
#include "core/Map.h"
#include "core/MenuGame.h"
#include "core/MenuRewardPortal.h"
#include "core/Portal.h"
#include "core/States.h"
#include "elements/ElementManager.h"
#include "elements/MenuUpgradeSpell.h"
#include "elements/SpellSlot.h"
#include "elements/SpellUpgradeSO.h"
#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "player/ButtonManagerTPS.h"
#include "player/PlayerTPS.h"
#include "progression/MenuInventory.h"
#include "progression/MoneyManager.h"
#include "progression/ScreenOpeners.h"
#include "progression/TalentPopUp.h"
#include "progression/TalentSlot.h"
#include "progression/UpgradeTree.h"
#include "quests/ChapterManager.h"
#include "quests/Conversation.h"
#include "quests/MissionSO.h"
#include "quests/People.h"

namespace fs {

namespace {

constexpr float kWayReached = 3.f;        // a point of the way counts as passed this close
constexpr float kWayGiveUp = 40.f;        // seconds on one point before it is skipped
constexpr float kReach = 3.f;             // an enemy this close is being fought
constexpr float kCannotReach = 6.f;       // seconds fighting one that stays farther: it cannot be got at
constexpr double kLeaveAlone = 20.0;      // seconds it is then left alone
constexpr int kHubPortals[] = {1, 2, 3};  // the hub's zone portals: Forest, Islands, Clouds
// The badge element that each chapter's boss leaves: a chapter is done once it is held.
constexpr ElementType kChapterBadge[] = {ElementType::water, ElementType::thunder, ElementType::frost};

std::string MapName(const Game& g) { return g.currentZone + "/" + g.currentMap; }

constexpr int kTapFrames = 20;         // frames between two taps on a screen (it answers, then the next)
constexpr float kShopGiveUp = 60.f;    // seconds on one shop before it is left
constexpr float kMakerReach = 2.5f;    // it talks to the spell maker this close
constexpr int kBrokenSignFrames = 90;  // frames of greyed hands, none of its signs to come: a cut sequence
constexpr int kLoadReportFrames = 60;  // frames after a map load at which its live objects are counted
constexpr float kBroughtBack = 8.f;    // moved farther than this in a frame: put back by the game
constexpr float kSlabRetry = 20.f;     // seconds by a gate shut by slabs before slabs given up on are tried again

bool Shown(const Button* b) { return b && b->gameObject().activeInHierarchy() && b->interactable; }

}  // namespace

const std::vector<CampaignBot::MapPlan>& CampaignBot::Plans() {
  // What a player learns by looking: the ways on, and the way round water that has no crossing yet.
  static const std::vector<MapPlan> plans = {
      {"ImperialRoad/0", 1, {}},
      {"ImperialRoad/1", 1, {}},
      {"ImperialRoad/2", 2, {}},
      // Round the lake by the east strip; the fire and wind slabs by the exit open its gate.
      {"Forest/0", 1, {Vector3(33.f, 0.f, 36.f), Vector3(33.f, 0.f, 74.f), Vector3(14.f, 0.f, 86.f)}},
      {"Forest/1", 1, {}},
      {"Islands/0", 1, {}},
      {"Islands/1", 2, {}},
      // Straight up the stairs from their foot (their sides are too high to climb).
      {"Clouds/0", 1, {Vector3(0.f, 0.f, 46.f), Vector3(0.f, 20.f, 96.f)}},
      {"Clouds/1", 1, {}},
      {"IceLands/0", 1, {}},
  };
  return plans;
}

CampaignBot::CampaignBot(World& world) : ExplorerBot(world) {}

const CampaignBot::MapPlan* CampaignBot::CurrentPlan() const {
  Game* g = OVBehaviour::game();
  if (!g || !g->map) return nullptr;
  const std::string name = MapName(*g);
  for (const MapPlan& p : Plans())
    if (name == p.map) return &p;
  return nullptr;
}

int CampaignBot::HubPortal() const {
  // The first chapter whose badge is not held yet; once all are, the last (its way goes on to the
  // final map).
  for (size_t i = 0; i < std::size(kChapterBadge); ++i)
    if (!ElementManager::IsUnlocked(kChapterBadge[i])) return kHubPortals[i];
  return kHubPortals[std::size(kHubPortals) - 1];
}

bool CampaignBot::MayHeadFor(const Portal& portal) const {
  if (ExplorerBot::MayHeadFor(portal)) return true;
  // The plan's portal is headed for even while a button (a slab puzzle) keeps it shut: it is
  // awaited there, and the slabs near the way are lit on the way.
  Game* g = OVBehaviour::game();
  Map* m = g ? g->map.Get() : nullptr;
  const MapPlan* plan = CurrentPlan();
  if (!m || !plan || plan->portal < 0 || static_cast<size_t>(plan->portal) >= m->portalsPoints.size()) return false;
  return m->portalsPoints[static_cast<size_t>(plan->portal)].Get() == &portal && !portal.once &&
         portal.unlockType == UnlockType::Button;
}

Portal* CampaignBot::ChooseTarget() const {
  Game* g = OVBehaviour::game();
  Map* m = g ? g->map.Get() : nullptr;
  if (!m) return nullptr;
  int index = -1;
  if (g->currentZone == "Hub")
    index = HubPortal();
  else if (const MapPlan* plan = CurrentPlan())
    index = plan->portal;
  const bool givenUp = std::find(_outOfReach.begin(), _outOfReach.end(), index) != _outOfReach.end();
  if (index >= 0 && !givenUp && static_cast<size_t>(index) < m->portalsPoints.size()) {
    Portal* p = m->portalsPoints[static_cast<size_t>(index)].Get();
    if (p && MayHeadFor(*p)) return p;
  }
  return ExplorerBot::ChooseTarget();
}

bool CampaignBot::Plan(const Vector3& position, float dt) {
  Game* g = OVBehaviour::game();
  Map* m = g ? g->map.Get() : nullptr;
  // A new map, or brought back to where it came in (after a fall into water): the way from the start.
  const bool broughtBack = _hasWayPosition && Math::Distance(position, _wayPosition) > kBroughtBack;
  _wayPosition = position;
  _hasWayPosition = true;
  if (!(Ref<Map>(m) == _planMap) || broughtBack) {
    _planMap = m;
    _wayIndex = 0;
    _wayTime = 0.f;
  }
  const MapPlan* plan = CurrentPlan();
  if (!plan) return false;
  if (Hunt(position)) return true;
  // A gate kept shut by its slabs: a slab given up on (blocked on the way there) is tried again.
  if (Portal* p = PlanPortal(); p && p->_isLocked && p->unlockType == UnlockType::Button && !_skippedSlabs.empty()) {
    _slabRetry += dt;
    if (_slabRetry > kSlabRetry) {
      Log::Info("[BOT] campaign: " + MapName(*g) + ": tries the slabs again");
      _skippedSlabs.clear();
      _slabRetry = 0.f;
    }
  }
  while (_wayIndex < plan->way.size()) {
    const Vector3& at = plan->way[_wayIndex];
    const float d = Math::Distance(position * Vector3(1.f, 0.f, 1.f), at * Vector3(1.f, 0.f, 1.f));
    if (d > kWayReached && _wayTime < kWayGiveUp) break;
    if (d > kWayReached)
      Log::Info("[BOT] campaign: " + MapName(*g) + ": way point " + std::to_string(_wayIndex) + " skipped");
    ++_wayIndex;
    _wayTime = 0.f;
  }
  if (_wayIndex >= plan->way.size()) return false;
  _wayTime += dt;
  Steer(position, plan->way[_wayIndex]);
  if (_stuckTime > 0.75f && _jumpCooldown <= 0.f) {  // a step or a ledge in the way
    PressJump();
    _stuckTime = 0.f;
  }
  return true;
}

Portal* CampaignBot::PlanPortal() const {
  Game* g = OVBehaviour::game();
  Map* m = g ? g->map.Get() : nullptr;
  const MapPlan* plan = CurrentPlan();
  if (!m || !plan || plan->portal < 0 || static_cast<size_t>(plan->portal) >= m->portalsPoints.size()) return nullptr;
  return m->portalsPoints[static_cast<size_t>(plan->portal)].Get();
}

bool CampaignBot::Hunt(const Vector3& position) {
  // The portal that leads on waits for its guards (its hint counts them): a guard that keeps its
  // distance (a mage, an archer) is sought out rather than awaited at the gate.
  Game* g = OVBehaviour::game();
  Map* m = g ? g->map.Get() : nullptr;
  const MapPlan* plan = CurrentPlan();
  if (!m || !plan || plan->portal < 0 || static_cast<size_t>(plan->portal) >= m->portalsPoints.size()) return false;
  Portal* p = m->portalsPoints[static_cast<size_t>(plan->portal)].Get();
  if (!p || !p->_isLocked || p->unlockType != UnlockType::EnemiesCleared) return false;
  Enemy* nearest = nullptr;
  float best = 0.f;
  for (const Ref<MapEnemy>& e : p->enemies)
    if (auto* guard = dynamic_cast<Enemy*>(e.Get());
        guard && guard->isAlive && guard->gameObject().activeInHierarchy()) {
      const float d = Math::Distance(position, guard->transform().position());
      if (!nearest || d < best) nearest = guard, best = d;
    }
  if (!nearest) return false;
  if (nearest != _hunted) {
    _hunted = nearest;
    Log::Info("[BOT] campaign: " + MapName(*g) + ": goes for the guard " + nearest->gameObject().name());
  }
  Steer(position, nearest->transform().position());
  return true;
}

void CampaignBot::RepairSigns() {
  // Greyed hand buttons with no sign of the bot's still to come: a sequence was cut (a sign given
  // while a power played is not taken). The remaining hands complete it, so the next one starts clean.
  ButtonManagerTPS* b = ButtonManagerTPS::Instance.Get();
  if (!b || !_signs.empty() || _signWait || !_signHeld.empty()) {
    _brokenSigns = 0;
    return;
  }
  const Button* hands[] = {b->bHand1.Get(), b->bHand2.Get(), b->bHand3.Get()};
  int greyed = 0;
  char usable = 0;
  for (int i = 0; i < 3; ++i) {
    if (!hands[i] || !hands[i]->gameObject().activeInHierarchy()) return;
    if (!hands[i]->interactable)
      ++greyed;
    else if (!usable)
      usable = static_cast<char>('1' + i);
  }
  if (greyed == 0 || !usable) {
    _brokenSigns = 0;
    return;
  }
  if (++_brokenSigns < kBrokenSignFrames) return;
  _brokenSigns = 0;
  Log::Info("[BOT] campaign: completes a cut sign sequence");
  _signs = std::string(1, usable);
}

void CampaignBot::CountPurchases() {
  // Levels bought, as the screens show them: a rise is a purchase.
  int talents = 0, spells = 0;
  if (ScreenOpeners* s = ScreenOpeners::Instance.Get(); s && s->menuInventory && s->menuInventory->menuTalent)
    for (UpgradeTree* t : s->menuInventory->menuTalent->GetComponentsInChildren<UpgradeTree>(true))
      talents += t->Level();
  if (MenuUpgradeSpell* m = MenuUpgradeSpell::Instance.Get())
    for (SpellSlot* slot : m->gameObject().GetComponentsInChildren<SpellSlot>(true)) spells += slot->levelSpell;
  if (_talentLevels >= 0 && talents > _talentLevels) {
    _progress.purchases += talents - _talentLevels;
    Log::Info("[BOT] campaign: bought a talent (" + std::to_string(_progress.purchases) + " purchases)");
  }
  if (_spellLevels >= 0 && spells > _spellLevels) {
    _progress.purchases += spells - _spellLevels;
    Log::Info("[BOT] campaign: bought a spell level (" + std::to_string(_progress.purchases) + " purchases)");
  }
  _talentLevels = talents;
  _spellLevels = spells;
}

bool CampaignBot::Busy(const Vector3& position, float dt) {
  Game* g = OVBehaviour::game();
  Map* m = g ? g->map.Get() : nullptr;
  if (!(Ref<Map>(m) == _shopMap)) {
    _shopMap = m;
    _shopStep = 0;
    _bagOpened = _spellsOpened = false;
    _bagTaps = 0;
    _shopTime = 0.f;
    _triedSlots.clear();
  }
  if (m && g->currentZone == "Hub") CountPurchases();  // the shops are in the village
  RepairSigns();
  ++_tapWait;
  if (AnswerScreens()) return true;
  if (!m || g->currentZone != "Hub" || _shopStep >= 2) return false;
  _shopTime += dt;
  if (_shopTime > kShopGiveUp) {
    Log::Info("[BOT] campaign: leaves the " + std::string(_shopStep == 0 ? "talents" : "spell maker") + " (too long)");
    ++_shopStep;
    _shopTime = 0.f;
    return true;
  }
  if (_shopStep == 0) return ShopTalents();
  return ShopSpells(position);
}

bool CampaignBot::AnswerScreens() {
  Game* g = OVBehaviour::game();
  // The loot-doubling offer at an exit portal: it travels on without the video.
  MenuGame* hud = g ? g->menuGame.Get() : nullptr;
  if (MenuRewardPortal* reward = hud ? hud->menuReward.Get() : nullptr; reward && Shown(reward->_bContinue.Get())) {
    Stop();
    if (_tapWait >= kTapFrames && Tap(*reward->_bContinue)) {
      _tapWait = 0;
      Log::Info("[BOT] campaign: travels on without doubling the loot");
    }
    return true;
  }
  // The bag open by itself (a level reached opens the talents) outside its shopping: closed.
  ScreenOpeners* s = ScreenOpeners::Instance.Get();
  MenuInventory* bag = s ? s->menuInventory.Get() : nullptr;
  const bool shopping = g && g->currentZone == "Hub" && _shopStep == 0;
  if (bag && bag->gameObject().activeInHierarchy() && !shopping) {
    Stop();
    if (_tapWait >= kTapFrames && bag->bClose && Tap(*bag->bClose)) {
      _tapWait = 0;
      Log::Info("[BOT] campaign: closes the bag");
    }
    return true;
  }
  return false;
}

bool CampaignBot::ShopTalents() {
  ScreenOpeners* s = ScreenOpeners::Instance.Get();
  MenuInventory* bag = s ? s->menuInventory.Get() : nullptr;
  const MoneyManager* money = MoneyManager::Instance.Get();
  if (!bag || !bag->menuTalent || !money) {
    _shopStep = 1;
    return false;
  }
  Stop();
  if (_tapWait < kTapFrames) return true;
  const bool open = bag->gameObject().activeInHierarchy();
  if (!open) {
    // Shopped (seen open, closed again), or no bag to open. A tap can miss (the wipe of a map load
    // still covers the button): it is tried a few times.
    if (_bagOpened || _bagTaps >= kBagTaps || !s->bInventory || !Tap(*s->bInventory)) {
      _shopStep = 1;
      _shopTime = 0.f;
      return false;
    }
    ++_bagTaps;
    _tapWait = 0;
    Log::Info("[BOT] campaign: opens the bag");
    return true;
  }
  _bagOpened = true;
  _tapWait = 0;
  std::vector<UpgradeTree*> trees = bag->menuTalent->GetComponentsInChildren<UpgradeTree>(true);
  for (UpgradeTree* t : trees)
    if (TalentPopUp* popUp = t->talentPopUp.Get(); popUp && popUp->gameObject().activeInHierarchy()) {
      if (Shown(popUp->bBuy.Get()))
        Tap(*popUp->bBuy);
      else if (popUp->bClose)
        Tap(*popUp->bClose);
      return true;
    }
  if (bag->currentTab != MenuInventory::kTalentTab) {
    if (bag->tabButtons.size() > static_cast<size_t>(MenuInventory::kTalentTab) &&
        bag->tabButtons[MenuInventory::kTalentTab] && Tap(*bag->tabButtons[MenuInventory::kTalentTab]))
      return true;
  } else {
    // Chain by chain in the tab's order: the next slot, if the gems shown in the corner pay its price.
    for (UpgradeTree* t : trees)
      for (const Ref<TalentSlot>& slot : t->talentSlots) {
        TalentSlot* ts = slot.Get();
        if (!ts || !ts->available || ts->price > money->playerGems || !Shown(ts->bt.Get())) continue;
        if (std::find(_triedSlots.begin(), _triedSlots.end(), ts) != _triedSlots.end()) continue;
        _triedSlots.push_back(ts);
        Log::Info("[BOT] campaign: talent " + t->upgradeData + " for " + std::to_string(ts->price) + " gems");
        Tap(*ts->bt);
        return true;
      }
  }
  if (bag->bClose) Tap(*bag->bClose);
  return true;
}

bool CampaignBot::ShopSpells(const Vector3& position) {
  MenuUpgradeSpell* menu = MenuUpgradeSpell::Instance.Get();
  Game* g = OVBehaviour::game();
  Map* m = g ? g->map.Get() : nullptr;
  if (!menu || !m) {
    _shopStep = 2;
    return false;
  }
  if (menu->shown()) {
    Stop();
    if (_tapWait < kTapFrames) return true;
    _tapWait = 0;
    _spellsOpened = true;
    for (SpellSlot* slot : menu->gameObject().GetComponentsInChildren<SpellSlot>())
      if (Shown(slot->bUpgrade.Get())) {
        Log::Info("[BOT] campaign: upgrades " + (slot->spellSO ? slot->spellSO->name() : std::string("a spell")));
        Tap(*slot->bUpgrade);
        return true;
      }
    if (menu->bClose) Tap(*menu->bClose);
    return true;
  }
  if (_spellsOpened) {  // closed again: done
    _shopStep = 2;
    return false;
  }
  // A talk open: the quest routine answers it ("yes" opens the screen).
  if (ConversationManager* talks = ConversationManager::Instance.Get(); talks && talks->transform().childCount() > 0)
    return false;
  People* maker = nullptr;
  for (People* p : m->gameObject().GetComponentsInChildren<People>())
    if (p->gameObject().name() == "SpellMaker") maker = p;
  if (!maker) {
    _shopStep = 2;
    return false;
  }
  const Vector3 at = maker->transform().position();
  if (Math::Distance(position * Vector3(1.f, 0.f, 1.f), at * Vector3(1.f, 0.f, 1.f)) > kMakerReach) {
    Steer(position, at);
    return true;
  }
  Stop();
  ButtonManagerTPS* buttons = ButtonManagerTPS::Instance.Get();
  if (buttons && Shown(buttons->bInterract.Get()) && _tapWait >= kTapFrames) {
    _tapWait = 0;
    Log::Info("[BOT] campaign: talks to the spell maker");
    PressPad("Y");
  }
  return true;
}

bool CampaignBot::Ignores(const Enemy& enemy) const {
  Game* g = OVBehaviour::game();
  if (!g || !(Ref<Map>(g->map.Get()) == _ignoredMap)) return false;
  const double now = _world.clock().time;
  for (const Ignored& i : _ignored)
    if (i.enemy == &enemy && now < i.until) return true;
  return false;
}

bool CampaignBot::LeftAlone(const Enemy& nearest, float distance) {
  Game* g = OVBehaviour::game();
  Map* map = g ? g->map.Get() : nullptr;
  if (!(Ref<Map>(map) == _ignoredMap)) _ignoredMap = map, _ignored.clear(), _foughtFar = 0.f;
  const double now = _world.clock().time;
  for (const Ignored& i : _ignored)
    if (i.enemy == &nearest && now < i.until) return true;
  // Time out of reach counts whichever enemy is the nearest: two behind a door take turns.
  _foughtFar = distance > kReach ? _foughtFar + _world.clock().unscaledDeltaTime : 0.f;
  if (_foughtFar < kCannotReach) return false;
  Log::Info("[BOT] campaign: " + (g ? MapName(*g) : std::string("?")) + ": cannot get at " +
            nearest.gameObject().name() + ", leaves it for now");
  _ignored.push_back({&nearest, now + kLeaveAlone});
  _foughtFar = 0.f;
  return true;
}

std::string CampaignBot::Badges() {
  std::string badges;
  int count = 0;
  const ElementInfo* table = Elements(count);
  for (int i = 0; i < count; ++i) badges += ElementManager::IsUnlocked(table[i].type) ? '1' : '0';
  return badges;
}

std::string CampaignBot::Signature() const {
  const Report& r = report();
  const std::string badges = Badges();
  // Kills and loot are left out: enemies and pickups come back with every retry and reload. A boss's
  // health (its bar is on screen) is in: a long fight that hurts it is progress.
  int bossHealth = 0;
  if (Game* g = OVBehaviour::game(); g && g->map)
    for (Boss* b : g->map->Enemies<Boss>())
      if (b->isAlive) bossHealth += static_cast<int>(b->health);
  return std::to_string(bossHealth) + "/" + std::to_string(r.seen.size()) + "/" + std::to_string(r.slabsLit) + "/" +
         std::to_string(r.chestsOpened) + "/" + std::to_string(r.level) + "/" + badges + "/" +
         std::to_string(_progress.purchases) + "/" + std::to_string(r.questsTaken + r.questsClaimed);
}

void CampaignBot::GiveUp(const std::string& why) {
  Game* g = OVBehaviour::game();
  _progress.stuck = true;
  _progress.stuckWhy = why;
  Log::Info("[BOT] campaign: stuck on " + (g ? MapName(*g) : std::string("?")) + ": " + why);
  _world.RequestQuit();
}

void CampaignBot::Watch(float dt) {
  if (_progress.won || _progress.stuck) return;
  Game* g = OVBehaviour::game();
  if (!g) return;
  _progress.seconds = _world.clock().time;
  const std::string milestone = std::to_string(report().seen.size()) + "/" + Badges();
  if (milestone != _milestone) _milestone = milestone, _deathsSince = 0;
  const int state = static_cast<int>(g->state());
  if (state != _lastState) {
    _lastState = state;
    if (g->state() == States::Lose) {
      ++_progress.deaths;
      Log::Info("[BOT] campaign: died on " + MapName(*g) + " (" + std::to_string(_progress.deaths) + " so far)");
      if (++_deathsSince >= kDeathsAfter) {
        GiveUp("died " + std::to_string(_deathsSince) + " times in a row there");
        return;
      }
    }
  }
  if (g->state() == States::Win) {
    _progress.won = true;
    Log::Info("[BOT] campaign: won in " + Format::Fixed(_progress.seconds, 1) + " s");
    _world.RequestQuit();
    return;
  }
  ReportLoad();
  // The chapter stars of the hub's zone portals: the missions complete.
  if (Map* m = g->map.Get(); m && g->currentZone == "Hub") {
    int done = 0;
    for (ChapterPortal* c : m->gameObject().GetComponentsInChildren<ChapterPortal>())
      for (const Ref<MissionSO>& mission : c->missions)
        if (mission && mission->missionComplete) ++done;
    _progress.missions = done;
  }
  const std::string now = Signature();
  if (now != _signature) {
    _signature = now;
    _still = 0.f;
    return;
  }
  _still += dt;
  if (_still < kStuckAfter) return;
  std::string why = "no progress for " + Format::Fixed(kStuckAfter, 0) + " s";
  Map* m = g->map.Get();
  if (g->state() != States::Playing) {
    why += " (a screen stays open)";
  } else if (const MapPlan* plan = CurrentPlan();
             m && plan && plan->portal >= 0 && static_cast<size_t>(plan->portal) < m->portalsPoints.size()) {
    Portal* p = m->portalsPoints[static_cast<size_t>(plan->portal)].Get();
    if (p && p->_isLocked)
      why += " (portal " + std::to_string(plan->portal) + " stays locked" +
             (p->unlockType == UnlockType::EnemiesCleared ? ", " + std::to_string(m->EnemiesLeft()) + " enemies left)"
                                                          : ")");
    else
      why += " (portal " + std::to_string(plan->portal) + " not reached)";
  }
  GiveUp(why);
}

void CampaignBot::ReportLoad() {
  // For soak runs: the live objects a second after each map load (they should come back to the same
  // count on every visit of a map) and the process's resident memory.
  Game* g = OVBehaviour::game();
  Map* m = g ? g->map.Get() : nullptr;
  if (!(Ref<Map>(m) == _loadMap)) {
    _loadMap = m;
    _loadFrames = 0;
  }
  if (!m || ++_loadFrames != kLoadReportFrames) return;
  long residentKb = -1;
#ifdef __linux__
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    long pages = 0, resident = 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) == 2) residentKb = resident * (sysconf(_SC_PAGESIZE) / 1024);
    std::fclose(f);
  }
#endif
  Log::Info("[BOT] campaign: loaded " + MapName(*g) + ": " + std::to_string(_world.objectCount()) + " live objects, " +
            (residentKb >= 0 ? std::to_string(residentKb / 1024) + " MB resident" : std::string("memory unknown")));
}

std::string CampaignBot::Summary() const {
  const Report& r = report();
  std::string maps;
  for (const std::string& s : r.seen) maps += (maps.empty() ? "" : ", ") + s;
  return std::string("[BOT] campaign: ") +
         (_progress.won     ? "won"
          : _progress.stuck ? "stuck"
                            : "stopped") +
         " after " + Format::Fixed(_progress.seconds, 1) + " s; " + std::to_string(_progress.deaths) +
         " deaths; level " + std::to_string(r.level) + "; " + std::to_string(r.coins) + " coins, " +
         std::to_string(r.gems) + " gems, " + std::to_string(r.materials) + " materials; " +
         std::to_string(_progress.purchases) + " purchases; " + std::to_string(_progress.missions) + " missions; " +
         std::to_string(r.kills) + " kills; " + std::to_string(r.seen.size()) + " maps (" + maps + ")" +
         (_progress.stuck ? "; stuck: " + _progress.stuckWhy : std::string());
}

}  // namespace fs
