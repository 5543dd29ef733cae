// fiveseals in a web page: the same game, content and store as the desktop build, in a WebGL 2 canvas.
// A page cannot block in a loop, so main sets the game up on the heap, hands one frame per display
// frame to the browser (emscripten_set_main_loop_arg) and returns. The page (web/shell.html) has
// mounted the browser's storage on /data and preloaded the content at /content before main runs.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <variant>

#include "app/Options.h"
#include "app/WindowLoop.h"
#include "core/Game.h"
#include "core/OVBehaviour.h"
#include "core/OVBootstrapper.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"

namespace {

constexpr const char* kContent = "/content";
constexpr const char* kData = "/data";

// Everything the running game owns; lives until the page goes away.
struct WebGame {
  fs::Options options;
  std::unique_ptr<fs::ResourceStore> store;
  std::unique_ptr<fs::World> world;
  std::unique_ptr<fs::BrowserWindow> window;
  int64_t frames = 0;
  std::string storeAtStart;  // the progress as the page read it back from the browser's storage
};

WebGame* game = nullptr;

// Every stored value, one "key=value" line each in key order (what the page's tests compare).
std::string StoreText(const fs::KeyValueStore& store) {
  std::vector<std::string> keys = store.Keys();
  std::sort(keys.begin(), keys.end());
  std::string text;
  for (const std::string& key : keys) {
    text += key + "=";
    switch (*store.TypeOf(key)) {
      case fs::ValueType::Int: text += std::to_string(store.GetInt(key)); break;
      case fs::ValueType::Float: text += fs::Format::Number(store.GetFloat(key)); break;
      case fs::ValueType::String: text += store.GetString(key); break;
    }
    text += "\n";
  }
  return text;
}

// A JSON string as JSON writes it.
std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

void Frame(void* arg) {
  auto* g = static_cast<WebGame*>(arg);
  if (g->window->Step()) {
    ++g->frames;
    return;
  }
  emscripten_cancel_main_loop();
  g->window->Finish();
  g->world->Quit();
  fs::Log::Info("web: the run ended after " + std::to_string(g->frames) + " frames");
  fs::Log::Flush();
  EM_ASM({
    if (Module.onGameEnded) Module.onGameEnded();
  });
}

}  // namespace

extern "C" {

// The page was hidden (another tab, the phone's home button) or shown again: the game pauses as on
// a phone going to the background, and saves what it keeps on pause.
EMSCRIPTEN_KEEPALIVE void fiveseals_page_hidden(int hidden) {
  if (!game || !game->world) return;
  game->world->SetApplicationPaused(hidden != 0);
}

// Frames stepped so far (the page's tests wait on it).
EMSCRIPTEN_KEEPALIVE int fiveseals_frames() { return game ? static_cast<int>(game->frames) : 0; }

// What the page's tests look at, as JSON: frames, the game's state, the player's position, the
// progress now and as it was read back when the page loaded. Reads only; changes nothing.
EMSCRIPTEN_KEEPALIVE const char* fiveseals_probe() {
  static std::string json;
  using namespace fs;
  if (!game || !game->world) return "{}";
  Game* g = OVBehaviour::game();
  std::string state = "None";
  if (g)
    state = g->state() == States::Home      ? "Home"
            : g->state() == States::Playing ? "Playing"
            : g->state() == States::Lose    ? "Lose"
            : g->state() == States::Win     ? "Win"
                                            : "None";
  std::string player = "null";
  if (Component* p = OVBehaviour::player<Component>()) {
    Vector3 at = p->transform().position();
    player = "[" + Format::Number(at.x) + "," + Format::Number(at.y) + "," + Format::Number(at.z) + "]";
  }
  KeyValueStore& store = game->world->GetModule<DeviceStorage>().store();
  json = "{\"frames\":" + std::to_string(game->frames) + ",\"state\":" + Quoted(state) +
         ",\"paused\":" + (game->world->applicationPaused() ? "true" : "false") + ",\"player\":" + player +
         ",\"store\":" + Quoted(StoreText(store)) + ",\"storeAtStart\":" + Quoted(game->storeAtStart) + "}";
  return json.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  using namespace fs;
  auto g = std::make_unique<WebGame>();
  if (auto code = ParseOptions(argc, argv, g->options)) return *code;
  g->options.contentDir = kContent;
  g->options.dataDir = kData;

  Random::InitState(g->options.seed);
  Log::SetFile(std::string(kData) + "/fiveseals.log");
  OVManager::analyticsFile = std::string(kData) + "/analytics.jsonl";
  g->store = std::make_unique<ResourceStore>(kContent);
  g->world = std::make_unique<World>();
  World& world = *g->world;
  g->storeAtStart = StoreText(world.GetModule<DeviceStorage>().OpenFolder(kData));
  if (OVBootstrapper::StartGame(world, *g->store).empty()) {
    std::fprintf(stderr, "fiveseals: the main scene could not be loaded from %s\n", kContent);
    return EXIT_FAILURE;
  }
  g->window = BrowserWindow::Open(world, g->options, StopRulesFor(g->options, false, true));
  if (!g->window) {
    std::fprintf(stderr, "fiveseals: no WebGL 2 context could be made (see the log)\n");
    EM_ASM({
      if (Module.onNoWebGl2) Module.onNoWebGl2();
    });
    return EXIT_FAILURE;
  }
  game = g.release();
  // 0 frames a second: the browser's own display rate; returning from main keeps the runtime (and the
  // game on the heap) alive.
  emscripten_set_main_loop_arg(Frame, game, 0, 0);
  EM_ASM({
    if (Module.onGameStarted) Module.onGameStarted();
  });
  return EXIT_SUCCESS;
}
