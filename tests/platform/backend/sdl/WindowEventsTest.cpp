// The window's events reach the world: focus is the application's pause, closing asks to quit, keys
// arrive by the game's names, the mouse presses widgets at the flipped (lower-left origin) point.
// Events are pushed into SDL's queue on the offscreen driver (this test drives the SDL backend, so
// it speaks SDL itself); skips where no window can be made.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/backend/sdl/DriverAllocations.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/input/Input.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace fs {
namespace {

struct PauseProbe final : Component {
  std::vector<bool> seen;
  void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};

class WindowEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    DriverAllocations paused;
    WindowConfig config;
    config.width = 200;
    config.height = 400;
    config.videoDriver = "offscreen";
    config.vsync = false;
    std::string error;
    _window = std::make_unique<SdlWindow>();
    if (!_window->Open(config, error)) GTEST_SKIP() << "no window on SDL's offscreen driver here: " << error;
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // start from an empty queue
  }
  void TearDown() override {
    DriverAllocations paused;
    _window.reset();
  }
  static void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }
  static void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  static void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  void Frame(World& world) {
    _window->PollEvents(world);
    world.Step(1.f / 60.f);
  }

  std::unique_ptr<SdlWindow> _window;
};

TEST_F(WindowEvents, FocusPausesAndResumesTheApplicationAndClosingAsksToQuit) {
  World world;
  auto* probe = world.CreateObject("Probe")->AddComponent<PauseProbe>();
  Frame(world);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Frame(world);
  EXPECT_TRUE(world.applicationPaused());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // a second loss changes nothing
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frame(world);
  EXPECT_FALSE(world.applicationPaused());
  EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(world.quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Frame(world);
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(WindowEvents, KeysArriveByNameAndTheMouseHitsTheWidgetUnderItFromTheLowerLeft) {
  World world;
  EXPECT_EQ(world.screenWidth(), 540);
  Frame(world);
  EXPECT_EQ(world.screenWidth(), _window->drawableWidth());  // the screen follows the drawable
  EXPECT_EQ(world.screenHeight(), _window->drawableHeight());
  Input& input = world.GetModule<Input>();
  PushKey(SDL_KEYDOWN, SDLK_w);
  PushKey(SDL_KEYDOWN, SDLK_LSHIFT);
  Frame(world);
  EXPECT_TRUE(input.GetKey("W"));
  EXPECT_TRUE(input.GetKey("LeftShift"));
  PushKey(SDL_KEYUP, SDLK_w);
  Frame(world);
  EXPECT_FALSE(input.GetKey("W"));

  // A button in the lower-left corner; SDL counts the mouse from the top left.
  GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* b = world.CreateObject("Button", &canvas->transform());
  auto* rect = b->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
  rect->sizeDelta = {40, 40};
  b->AddComponent<Image>();
  auto* button = b->AddComponent<Button>();
  int presses = 0;
  button->onPress.AddListener([&] { ++presses; });
  Frame(world);
  float scale = float(_window->drawableHeight()) / 400.f;  // window points to drawable pixels
  PushMouse(SDL_MOUSEBUTTONDOWN, 5, 400 - int(10 / scale));
  Frame(world);
  EXPECT_EQ(presses, 1);
  PushMouse(SDL_MOUSEBUTTONUP, 5, 400 - int(10 / scale));
  PushMouse(SDL_MOUSEBUTTONDOWN, 5, 5);  // top left: nothing there
  Frame(world);
  EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace fs
