/*
 * Drives one reusable mission-picking screen. Awake installs a handler on Portal, and a portal
 * with a chapter comes through it into LaunchMenu, which copies the mission list and sets
 * currentMission to 0. From then on currentMission indexes both missionSOS and shurikens, and
 * LastIndex() bounds it. The paging methods move that index and then refresh the camera, star and
 * labels from it. PlayLevel and BackHub both hide the screen and let the player act again, undoing
 * what LaunchMenu did.
 */
#include "quests/ChapterManager.h"

#include <algorithm>

#include "core/Game.h"
#include "core/Portal.h"
#include "platform/publisher/OVManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerTPS.h"
#include "presentation/SoundManager.h"
#include "quests/MissionSO.h"
#include "quests/Shuriken.h"

namespace fs {

FS_RECORD(ChapterDisplayFeatures) {
  type.Field("displayZoneName", &ChapterDisplayFeatures::displayZoneName)
      .Field("bgCubeColor", &ChapterDisplayFeatures::bgCubeColor)
      .Field("bgPadColor", &ChapterDisplayFeatures::bgPadColor)
      .Field("colorZoneName", &ChapterDisplayFeatures::colorZoneName);
}
FS_COMPONENT(ChapterPortal) {
  type.Base<OVBehaviour>()
      .Field("missions", &ChapterPortal::missions)
      .Field("chapterDisplay", &ChapterPortal::chapterDisplay);
}
FS_COMPONENT(ChapterManager) {
  type.Base<OVBehaviour>()
      .Field("camShuriken", &ChapterManager::camShuriken)
      .Field("tmpZone", &ChapterManager::tmpZone)
      .Field("tmpMissionNbr", &ChapterManager::tmpMissionNbr)
      .Field("tmpMissionName", &ChapterManager::tmpMissionName)
      .Field("bNext", &ChapterManager::bNext)
      .Field("bPrevious", &ChapterManager::bPrevious)
      .Field("bPlay", &ChapterManager::bPlay)
      .Field("bHub", &ChapterManager::bHub)
      .Field("topPad", &ChapterManager::topPad)
      .Field("botPad", &ChapterManager::botPad)
      .Field("bgPad", &ChapterManager::bgPad)
      .Field("bgCube", &ChapterManager::bgCube)
      .Field("shurikens", &ChapterManager::shurikens)
      .Field("shurikenRenderer", &ChapterManager::shurikenRenderer);
}

namespace {

void ShowButton(const Ref<Button>& b, bool on) {
  if (Button* button = b.Get()) button->gameObject().SetActive(on);
}
void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}
void PlayerActs(bool on) {
  if (PlayerTPS* p = OVBehaviour::player<PlayerTPS>()) p->PlayerCanAct(on);
}

}  // namespace

void ChapterManager::Awake() {
  OVBehaviour::Awake();
  if (!InitSingleton(Instance)) return;
  if (Button* b = bNext.Get()) b->onClick.AddListener(this, [this] { NextShuriken(); });
  if (Button* b = bPrevious.Get()) b->onClick.AddListener(this, [this] { PreviousShuriken(); });
  if (Button* b = bPlay.Get()) b->onClick.AddListener(this, [this] { PlayLevel(); });
  if (Button* b = bHub.Get()) b->onClick.AddListener(this, [this] { BackHub(); });
  // Captures nothing and looks the screen up on each call, so it holds no pointer to a destroyed
  // instance. It returns false, opening nothing, when there is no screen or the portal has no
  // ChapterPortal.
  Portal::openChapter = [](Portal& portal) {
    ChapterManager* screen = Instance.Get();
    ChapterPortal* chapter = portal.gameObject().GetComponent<ChapterPortal>();
    if (!screen || !chapter) return false;
    screen->LaunchMenu(portal.zone, &portal, chapter->missions, chapter->chapterDisplay);
    return true;
  };
}

void ChapterManager::OnDestroyNotQuitting() {
  // An object that is not the registered instance must leave the shared handler alone, or
  // destroying it would stop portals from opening the live screen.
  if (Instance.Get() != this) return;
  Instance = {};
  Portal::openChapter = nullptr;
}

// With 5 missions and 3 stars this gives min(5, 3, 5) - 1 = 2. With an empty list it gives -1, so
// a test of currentMission <= LastIndex() fails even for 0 and nothing is indexed.
int ChapterManager::LastIndex() const {
  return std::min({static_cast<int>(missionSOS.size()), static_cast<int>(shurikens.size()), kMostMissions}) - 1;
}

// Openness is not stored: it is the active state of the first child, which LaunchMenu switches on
// and PlayLevel and BackHub switch off.
bool ChapterManager::IsOpen() const {
  return transform().childCount() > 0 && transform().GetChild(0)->gameObject().activeSelf();
}

void ChapterManager::LaunchMenu(const std::string& zoneName, Portal* portal,
                                const std::vector<Ref<MissionSO>>& missions,
                                const ChapterDisplayFeatures& chapterDisplay) {
  Show(shurikenRenderer, true);
  // The stars are reused for each chapter, so marks from the one shown before are cleared before
  // new ones are set.
  for (const Ref<ShurikenStar>& s : shurikens)
    if (ShurikenStar* star = s.Get()) star->StarNotGet();
  if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(true);
  PlayerActs(false);
  missionSOS = missions;
  zone = zoneName;
  currentPortal = portal;
  currentMission = 0;
  // A mismatch is only logged and the screen still opens, since LastIndex() clips paging to the
  // shorter list. Six missions with six stars also warn, as 6 is above kMostMissions.
  if (missionSOS.size() != shurikens.size() || missionSOS.size() > kMostMissions)
    Log::Warning(name() + ": chapter '" + zoneName + "' has " + std::to_string(missionSOS.size()) + " missions for " +
                 std::to_string(shurikens.size()) + " stars");
  // Display.
  Slide(true);
  if (!shurikens.empty())
    if (ShurikenStar* first = shurikens[0].Get()) first->SelectStar();
  ShowButton(bPrevious, false);
  ShowMission();
  if (Text* t = tmpZone.Get()) {
    t->SetText(chapterDisplay.displayZoneName);
    t->useGradient = true;
    t->gradientTopLeft = t->gradientTopRight = t->gradientBottomRight = Color{0.f, 0.f, 0.f, 1.f};
    t->gradientBottomLeft = chapterDisplay.colorZoneName;
  }
  if (MeshRenderer* cube = bgCube.Get()) cube->material().color = chapterDisplay.bgCubeColor;
  if (Image* i = bgPad.Get()) i->SetColor(chapterDisplay.bgCubeColor);
  if (Image* i = topPad.Get()) i->SetColor(chapterDisplay.bgPadColor);
  if (Image* i = botPad.Get()) i->SetColor(chapterDisplay.bgPadColor);
  // Missions.
  const int last = LastIndex();
  for (int i = 0; i <= last; ++i) {
    MissionSO* m = missionSOS[i].Get();
    if (!m) continue;
    // Init() comes before the read of missionComplete, so the star reflects the state Init()
    // leaves.
    m->Init();
    if (m->missionComplete)
      if (ShurikenStar* star = shurikens[i].Get()) star->StarGet();
  }
  // Comes after the loop so that the first mission has been through Init(). With a single mission
  // last is 0 and the next button stays hidden.
  MissionSO* first = last >= 0 ? missionSOS[0].Get() : nullptr;
  ShowButton(bNext, last > 0 && first && first->missionComplete);
}

void ChapterManager::NextShuriken() {
  const int last = LastIndex();
  // Only past a completed mission, also when asked while the button is hidden.
  MissionSO* shown = currentMission <= last ? missionSOS[currentMission].Get() : nullptr;
  if (currentMission < last && shown && shown->missionComplete) {
    ShowButton(bPrevious, true);
    if (ShurikenStar* s = shurikens[currentMission].Get()) s->DeselectStar();
    ++currentMission;
    Slide(false);
    if (ShurikenStar* s = shurikens[currentMission].Get()) s->SelectStar();
    ShowMission();
  }
  // Looked up again because currentMission may have moved. With last = 4, going from 3 to 4 hides
  // the next button, and so does landing on an unfinished mission.
  MissionSO* m = currentMission <= last ? missionSOS[currentMission].Get() : nullptr;
  if (currentMission >= last || !m || !m->missionComplete) ShowButton(bNext, false);
  Sound("Click2");
}

void ChapterManager::PreviousShuriken() {
  if (currentMission > 0 && currentMission <= LastIndex()) {
    // Paging forward needed the earlier mission complete, so the next button can be shown without
    // testing it again.
    ShowButton(bNext, true);
    if (ShurikenStar* s = shurikens[currentMission].Get()) s->DeselectStar();
    --currentMission;
    Slide(false);
    if (ShurikenStar* s = shurikens[currentMission].Get()) s->SelectStar();
    ShowMission();
  }
  if (currentMission == 0) ShowButton(bPrevious, false);
  Sound("Click");
}

void ChapterManager::PlayLevel() {
  Show(shurikenRenderer, false);
  // With no reachable mission the player is given null, yet the map load is still requested.
  MissionSO* mission = currentMission <= LastIndex() ? missionSOS[currentMission].Get() : nullptr;
  if (PlayerTPS* p = player<PlayerTPS>()) p->SetMission(mission);
  if (Game* g = game()) g->LoadMapInter(zone, 0, 0);
  PlayerActs(true);
  if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
  Sound("LevelUp");
}

void ChapterManager::BackHub() {
  Show(shurikenRenderer, false);
  PlayerActs(true);
  if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
  // LaunchMenu kept the portal for this reset. PlayLevel leaves the flag as it is.
  if (Portal* p = currentPortal.Get()) p->once = false;
  Sound("ButtonBack");
}

void ChapterManager::ShowMission() {
  if (Text* t = tmpMissionNbr.Get()) t->SetText("Mission " + std::to_string(currentMission + 1));
  MissionSO* m = currentMission <= LastIndex() ? missionSOS[currentMission].Get() : nullptr;
  if (Text* t = tmpMissionName.Get()) t->SetText(m ? m->missionName : std::string());
}

// Lines the shuriken camera up with the selected star by changing local x alone. Opening the
// screen jumps there at once, while paging glides for one second. Nothing moves without a camera
// or a star at the index.
void ChapterManager::Slide(bool instant) {
  Transform* cam = camShuriken.Get();
  ShurikenStar* star = currentMission < static_cast<int>(shurikens.size()) ? shurikens[currentMission].Get() : nullptr;
  if (!cam || !star) return;
  const float x = star->transform().localPosition().x;
  if (instant) {
    Vector3 p = cam->localPosition();
    p.x = x;
    cam->SetLocalPosition(p);
  } else {
    Tweens::LocalMoveX(*cam, x, 1.f);
  }
}

void ChapterManager::Sound(const std::string& soundName) {
  OVManager* ov = ovManager();
  if (SoundManager* s = ov ? ov->soundManager.Get() : nullptr) s->PlayOneAudioSource("UI", soundName, 1.f, 1.f);
}

}  // namespace fs
