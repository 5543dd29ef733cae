#include "app/StateDump.h"

#include "core/DataManager.h"
#include "core/Game.h"
#include "core/ResourcesManager.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"
#include "player/Player.h"

namespace fs {
namespace {

DataNode Vec(const Vector3& v) {
  WriteContext cx;
  return Codec<Vector3>::Write(v, cx);
}

}  // namespace

std::string DumpState(World& world) {
  WriteContext cx;
  DataNode doc = DataNode::Object();

  DataNode game = DataNode::Object();
  if (Game* g = OVBehaviour::game()) {
    game.Set("state", Codec<States>::Write(g->state(), cx));
    game.Set("zone", DataNode::String(g->currentZone));
    game.Set("map", DataNode::String(g->currentMap));
    game.Set("portal", DataNode::String(g->currentPortal));
  }
  if (Player* p = OVBehaviour::player()) game.Set("playerPosition", Vec(p->transform().position()));
  doc.Set("game", std::move(game));

  DataNode registry = DataNode::Object();
  auto slot = [&](const char* name, const Component* c) {
    registry.Set(name, c ? DataNode::String(c->name()) : DataNode());
  };
  slot("GAME", OVBehaviour::game());
  slot("DATAMANAGER", OVBehaviour::dataManager());
  slot("RESOURCESMANAGER", OVBehaviour::resourcesManager());
  slot("OVMANAGER", OVBehaviour::ovManager());
  slot("PLAYER", OVBehaviour::player());
  doc.Set("registry", std::move(registry));

  DataNode progress = DataNode::Object();
  KeyValueStore& store = world.GetModule<DeviceStorage>().store();
  for (const std::string& key : store.Keys()) {
    DataNode entry = DataNode::Object();
    switch (store.TypeOf(key).value_or(ValueType::String)) {
      case ValueType::Int:
        entry.Set("int", DataNode::Number(store.GetInt(key)));
        break;
      case ValueType::Float:
        entry.Set("float", DataNode::Number(store.GetFloat(key)));
        break;
      case ValueType::String:
        entry.Set("string", DataNode::String(store.GetString(key)));
        break;
    }
    progress.Set(key, std::move(entry));
  }
  doc.Set("progress", std::move(progress));

  DataNode scene = ParseJson(ResourceStore::DumpScene(world)).root;
  if (const DataNode* objects = scene.Find("scene")) doc.Set("scene", *objects);
  return doc.ToJson();
}

}  // namespace fs
