/*
 * Turns a running world into one JSON text by filling a tree of DataNode objects section by
 * section. DumpState writes the game, registry, progress and scene sections itself and calls Live
 * for the clock, player and camera. The game's objects come from static accessors, while the
 * clock, stored progress and scene come from the world passed in, so the two must belong together.
 * An absent object leaves its fields out or, in the registry, an empty node.
 */
#include "app/StateDump.h"

#include <cstdio>

#include "app/StateChecksum.h"
#include "core/DataManager.h"
#include "core/Game.h"
#include "core/Player.h"
#include "core/ResourcesManager.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/publisher/OVManager.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "platform/resources/Registry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/World.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"
#include "player/CamTPS.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"

namespace fs {
namespace {

// Goes through the Vector3 codec so that all vectors here share its form; the context serves this
// one call and is dropped.
DataNode Vec(const Vector3& v) {
  WriteContext cx;
  return Codec<Vector3>::Write(v, cx);
}

DataNode Flt(float v) { return DataNode::Float(v); }

// The values a bug report needs that are not declared fields (the scene part lists those): the
// clock, the player's pools, flags, timers and motion, and what the camera films from.
DataNode Live(World& world) {
  DataNode live = DataNode::Object();
  const Clock& clock = world.clock();
  DataNode time = DataNode::Object();
  // The frame number passes through a double, which is exact up to 2^53.
  time.Set("frame", DataNode::Number(static_cast<double>(clock.frameCount)));
  time.Set("time", DataNode::Number(clock.time));
  time.Set("fixedTime", DataNode::Number(clock.fixedTime));
  time.Set("timeScale", Flt(clock.timeScale));
  time.Set("delayedCalls", DataNode::Number(static_cast<double>(world.scheduler().pending())));
  // Written as hex text because a double cannot hold every 64-bit value exactly. The digits have
  // the same format as in the replay's error message, so the two can be compared directly.
  char checksum[24];
  std::snprintf(checksum, sizeof checksum, "%016llx", static_cast<unsigned long long>(StateChecksum(world)));
  time.Set("stateChecksum", DataNode::String(checksum));
  live.Set("clock", std::move(time));

  // With no player the "player" key is missing altogether; with no controller or motor only their
  // fields are.
  if (auto* p = OVBehaviour::player<PlayerTPS>()) {
    DataNode player = DataNode::Object();
    player.Set("object", DataNode::String(p->name()));
    player.Set("health", Flt(p->currentHP));
    player.Set("extraHealth", Flt(p->currentExtraHP));
    player.Set("shield", Flt(p->currentShieldHP));
    player.Set("invincible", DataNode::Bool(p->invincible));
    if (PlayerControllerTPS* c = p->controller.Get()) {
      player.Set("canMove", DataNode::Bool(c->canMove));
      player.Set("canDive", DataNode::Bool(c->canDive));
      player.Set("canSprint", DataNode::Bool(c->canSprint));
      player.Set("timerSprint", Flt(c->timerSprint));
      player.Set("diveBoostEndTime", Flt(c->diveBoostEndTime));
      DataNode stick = DataNode::Array();
      stick.Add(Flt(c->moveInput.x));
      stick.Add(Flt(c->moveInput.y));
      player.Set("moveInput", std::move(stick));
      player.Set("verticalSpeed", Flt(c->_yVelocity));
      player.Set("dashVelocity", Vec(c->_internalVelocity));
      if (CharacterMotor* m = c->motor()) {
        player.Set("velocity", Vec(m->velocity()));
        player.Set("onStableGround", DataNode::Bool(m->isStableOnGround()));
      }
    }
    live.Set("player", std::move(player));
  }
  if (Camera* camera = Camera::main()) {
    DataNode cam = DataNode::Object();
    cam.Set("camera", DataNode::String(camera->name()));
    cam.Set("position", Vec(camera->transform().position()));
    cam.Set("rotation", Vec(camera->transform().eulerAngles()));
    cam.Set("fieldOfView", Flt(camera->fieldOfView));
    // "filming" is absent when there is no rig or no brain on the rig's object, but an empty node
    // when the brain has no active camera, so the two cases can be told apart.
    if (auto* rig = OVBehaviour::cam<CamTPS>())
      if (auto* brain = rig->gameObject().GetComponent<CameraBrain>())
        cam.Set("filming", brain->activeCamera() ? DataNode::String(brain->activeCamera()->name()) : DataNode());
    live.Set("camera", std::move(cam));
  }
  return live;
}

}  // namespace

std::string DumpState(World& world) {
  WriteContext cx;
  DataNode doc = DataNode::Object();

  DataNode game = DataNode::Object();
  // With no game the section is still written, holding at most the player's position.
  if (Game* g = OVBehaviour::game()) {
    game.Set("state", Codec<States>::Write(g->state(), cx));
    game.Set("zone", DataNode::String(g->currentZone));
    game.Set("map", DataNode::String(g->currentMap));
    game.Set("portal", DataNode::String(g->currentPortal));
  }
  if (Player* p = OVBehaviour::player()) game.Set("playerPosition", Vec(p->transform().position()));
  doc.Set("game", std::move(game));
  doc.Set("live", Live(world));

  DataNode registry = DataNode::Object();
  // An empty slot keeps its key with an empty node, so every dump lists the same six names.
  auto slot = [&](const char* name, const Component* c) {
    registry.Set(name, c ? DataNode::String(c->name()) : DataNode());
  };
  slot("GAME", OVBehaviour::game());
  slot("DATAMANAGER", OVBehaviour::dataManager());
  slot("RESOURCESMANAGER", OVBehaviour::resourcesManager());
  slot("OVMANAGER", OVBehaviour::ovManager());
  slot("PLAYER", OVBehaviour::player());
  slot("CAM", OVBehaviour::cam<Cam>());
  doc.Set("registry", std::move(registry));

  DataNode progress = DataNode::Object();
  KeyValueStore& store = world.GetModule<DeviceStorage>().store();
  for (const std::string& key : store.Keys()) {
    // The type is the key inside each entry, since an int 5 and a float 5 both become numbers:
    // "int": 5 against "float": 5.
    DataNode entry = DataNode::Object();
    switch (store.TypeOf(key).value_or(ValueType::String)) {
      case ValueType::Int: entry.Set("int", DataNode::Number(store.GetInt(key))); break;
      case ValueType::Float: entry.Set("float", DataNode::Number(store.GetFloat(key))); break;
      case ValueType::String: entry.Set("string", DataNode::String(store.GetString(key))); break;
    }
    progress.Append(key, std::move(entry));  // the keys come sorted and distinct
  }
  doc.Set("progress", std::move(progress));

  // DumpScene's JSON text is parsed again so that its objects nest in this document instead of
  // appearing as one quoted string. The found node points into the local tree, so it is copied
  // while that tree is alive; without a "scene" member the key is left out.
  DataNode scene = ParseJson(ResourceStore::DumpScene(world)).root;
  if (const DataNode* objects = scene.Find("scene")) doc.Set("scene", *objects);
  return doc.ToJson();
}

}  // namespace fs
