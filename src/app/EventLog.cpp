/*
 * Turns what happens in a running world into text lines by subscribing to stored-key writes, game
 * state changes and sound requests, and by comparing the loaded map at the end of each frame. Each
 * source ends in Add, which stamps the current frame number, so lines stand in the order the
 * events arrived.
 */
#include "app/EventLog.h"

#include "core/Game.h"
#include "core/Map.h"
#include "platform/publisher/OVManager.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/World.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"
#include "presentation/SoundManager.h"

namespace fs {

namespace {

// A value absent from the enum's table is written as its number.
std::string StateName(States s) {
  for (auto& [name, value] : EnumInfo<States>::Table())
    if (value == s) return std::string(name);
  return std::to_string(static_cast<int>(s));
}

std::string ValueText(const StoredValue& v) {
  switch (TypeOfValue(v)) {
    case ValueType::Int: return std::to_string(std::get<int32_t>(v));
    case ValueType::Float: return Format::Fixed(std::get<float>(v), 3);
    case ValueType::String: return "\"" + std::get<std::string>(v) + "\"";
  }
  return "";
}

}  // namespace

EventLog::EventLog(World& world) : _world(world) {
  Attach();
  // The game and the sound service may appear after the log: look for them every frame, and for a
  // new map after the frame's work.
  world.AddSystem(Phase::Input, -40, [this] { Attach(); });
  // Runs at the end of the frame and compares addresses only. Unloading stores null without a
  // line, so the next map is logged even if it reuses the old address.
  world.AddSystem(Phase::EndOfFrame, -1000, [this] {
    Game* g = OVBehaviour::game();
    const Map* m = g ? g->map.Get() : nullptr;
    if (m == _map) return;
    _map = m;
    if (m) Add("map " + g->currentZone + "/" + g->currentMap);  // the map's number, as trips name it
  });
}

// Called every frame; each flag is set on the first success, because subscribing again would log
// every event twice.
void EventLog::Attach() {
  if (!_attachedStore) {
    _attachedStore = true;
    // This assigns the store's single handler, replacing one set before. A null value means the
    // key was deleted.
    _world.GetModule<DeviceStorage>().store().onWrite = [this](std::string_view key, const StoredValue* v) {
      Add("store " + std::string(key) + (v ? " = " + ValueText(*v) : " deleted"));
    };
  }
  if (!_attachedGame)
    if (Game* g = OVBehaviour::game()) {
      _attachedGame = true;
      g->onStateChange.AddListener(g, [this](States s) { Add("state " + StateName(s)); });
    }
  if (!_attachedSound)
    if (OVManager* ov = OVBehaviour::ovManager())
      if (SoundManager* sound = ov->soundManager.Get()) {
        _attachedSound = true;
        sound->onRequest.AddListener(
            sound, [this](const std::string& kind, const std::string& category, const std::string& name) {
              Add(kind + (category.empty() ? "" : " " + category) + " " + name);
            });
      }
}

void EventLog::Add(const std::string& what) {
  // A map load in frame 120 reads "120 map Hub/0".
  _lines.push_back(std::to_string(_world.clock().frameCount) + " " + what);
}

std::string EventLog::Text() const {
  std::string out;
  for (const std::string& l : _lines) out += l + "\n";
  return out;
}

}  // namespace fs
