#pragma once
// WorldStage: the real game on one of its maps, with the helpers the world's puzzle tests share:
// charging an element with the sign keys, walking the player, placing puzzle pieces from their
// templates, and a journal of the sounds requested.
#include <memory>
#include <string>
#include <vector>

#include "core/Map.h"
#include "elements/ElementManager.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/publisher/OVManager.h"
#include "platform/runtime/Time.h"
#include "player/CamTPS.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "presentation/SoundManager.h"
#include "support/GameRun.h"
#include "world/ElementSlab.h"

namespace fs {

struct SoundHeard {
  std::string category, clip;
  float at;  // game time
};

struct WorldStage {
  std::unique_ptr<GameRun> run;
  std::vector<SoundHeard> sounds;

  WorldStage(const std::string& zone, int map, int portal = 0) {
    auto progress = KeyValueStore::InMemory();
    progress->SetString("ZONE1", zone);
    progress->SetInt("MAP1", map);
    progress->SetInt("PORTAL1", portal);
    run = std::make_unique<GameRun>(std::move(progress));
    run->Play(1.5f);
    if (OVManager* ov = OVBehaviour::ovManager())
      if (SoundManager* s = ov->soundManager.Get())
        s->onRequest.AddListener([this](const std::string&, const std::string& category, const std::string& clip) {
          sounds.push_back({category, clip, Time::time()});
        });
  }

  World& world() { return run->world; }
  Game* game() { return run->game(); }
  PlayerTPS* player() { return OVBehaviour::player<PlayerTPS>(); }
  ElementManager* elements() { return player()->elementManager.Get(); }
  Transform* Find(const std::string& path) { return game()->map->transform().Find(path); }
  template <class T>
  T* Get(const std::string& path) {
    Transform* t = Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
  }

  // The three sign keys of an element's sequence ("123" is fire), one after another.
  void Sign(const std::string& sequence) {
    Input& input = world().GetModule<Input>();
    for (char c : sequence) {
      const std::string key(1, c);
      input.KeyDown(key);
      run->Play(0.1f);
      input.KeyUp(key);
      run->Play(0.2f);
    }
    run->Play(0.3f);
  }

  // Signs `sequence` a few steps (`from`) off the slab at `slab` (a path under the map), then
  // stands on it: true when that lit it.
  bool LightSlab(const std::string& slab, const std::string& sequence, const Vector3& from = Vector3(0.f, 0.f, -8.f)) {
    Transform* t = Find(slab);
    if (!t) return false;
    PlaceAt(t->position() + from + Vector3(0.f, 0.5f, 0.f));
    Sign(sequence);
    PlaceAt(t->position() + Vector3(0.f, 0.5f, 0.f));
    ElementSlab* lit = t->gameObject().GetComponent<ElementSlab>();
    return lit && lit->_onceActivated;
  }

  // A ground jump: waits (up to a second) for the feet to be on something, since a press in the air
  // is the element's air move (with water charged, the big geyser jump). False when never grounded.
  bool GroundJump() {
    CharacterMotor* motor = player()->controller->motor();
    for (int i = 0; i < 60 && !motor->isStableOnGround(); ++i) run->Play(1.f / 60.f);
    if (!motor->isStableOnGround()) return false;
    player()->controller->OnJumpInput();
    return true;
  }

  void PlaceAt(const Vector3& p) {
    player()->controller->SetPosition(p);
    run->Play(0.3f);
  }

  // Walks along the world direction for `seconds` whatever way the camera looks.
  void Walk(Vector3 direction, float seconds) {
    Input& input = world().GetModule<Input>();
    direction = Math::Normalized(Vector3(direction.x, 0.f, direction.z));
    for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
      Vector2 stick(0.f, 1.f);
      if (CamTPS* cam = OVBehaviour::cam<CamTPS>()) {
        Vector3 f = cam->transform().forward(), r = cam->transform().right();
        f = Math::Normalized(Vector3(f.x, 0.f, f.z));
        r = Math::Normalized(Vector3(r.x, 0.f, r.z));
        stick = Vector2(Math::Dot(direction, r), Math::Dot(direction, f));
      }
      input.SetPadStick(PadStick::Left, stick);
      world().Step(1.f / 60.f);
    }
    input.SetPadStick(PadStick::Left, Vector2(0.f));
    run->Play(0.5f);
  }

  // Walks straight towards a world point on the ground plane until it is within `near` (or time is up).
  bool WalkTo(const Vector3& target, float seconds, float near = 1.5f) {
    Input& input = world().GetModule<Input>();
    for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
      Vector3 to = target - run->playerPosition();
      to.y = 0.f;
      if (Math::Magnitude(to) < near) break;
      Vector3 d = Math::Normalized(to);
      Vector2 stick(0.f, 1.f);
      if (CamTPS* cam = OVBehaviour::cam<CamTPS>()) {
        Vector3 f = cam->transform().forward(), r = cam->transform().right();
        f = Math::Normalized(Vector3(f.x, 0.f, f.z));
        r = Math::Normalized(Vector3(r.x, 0.f, r.z));
        stick = Vector2(Math::Dot(d, r), Math::Dot(d, f));
      }
      input.SetPadStick(PadStick::Left, stick);
      world().Step(1.f / 60.f);
      if (!game()->map) break;
    }
    input.SetPadStick(PadStick::Left, Vector2(0.f));
    run->Play(0.3f);
    if (!game()->map) return false;
    Vector3 to = target - run->playerPosition();
    to.y = 0.f;
    return Math::Magnitude(to) < near + 0.5f;
  }

  // A copy of a content template placed in the loaded map.
  GameObject* Spawn(const std::string& path, const Vector3& at) {
    GameObject* t = run->store.Load<GameObject>(path);
    if (!t) return nullptr;
    return world().Instantiate(*t, at, Math::Identity(), &game()->map->transform());
  }

  int Heard(const std::string& clip) const {
    int n = 0;
    for (const SoundHeard& s : sounds) n += s.clip == clip;
    return n;
  }
  const SoundHeard* FirstHeard(const std::string& clip) const {
    for (const SoundHeard& s : sounds)
      if (s.clip == clip) return &s;
    return nullptr;
  }
};

}  // namespace fs
