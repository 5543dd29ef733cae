#include "app/WindowLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/AtomicFile.h"
#include "app/Options.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/sdl/DriverAllocations.h"
#include "platform/backend/sdl/GlRenderer.h"
#include "platform/backend/sdl/PngWriter.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/publisher/OVManager.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/storage/DataFolder.h"

namespace fs {

namespace {

// The window and its renderer, closed with the leak checker looking away (see DriverAllocations).
struct Devices {
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<GlRenderer> renderer;
  ~Devices() {
    DriverAllocations driver;
    renderer.reset();
    window.reset();
  }
};

constexpr float kFixedFrame = 1.f / 60.f;
constexpr double kOverlaySmoothing = 0.1;  // weight of the newest frame in the shown frame time
}  // namespace

bool HasDisplay() {
#if defined(__linux__) || defined(__FreeBSD__)
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return (x && *x) || (wayland && *wayland) || (driver && std::string_view(driver) == "offscreen");
#elif defined(__EMSCRIPTEN__)
  // A page has its canvas; the same program under node (tests, replays) has no display.
  return EM_ASM_INT({ return typeof document != 'undefined' ? 1 : 0; }) != 0;
#else
  return true;
#endif
}

// One window run: the devices, the hooks around each frame and what the run reports. A desktop run
// drives it with the one frame loop; the browser steps it once per display frame (it cannot block).
struct WindowSession {
  World& world;
  const Options& options;
  StopRules rules;
  std::function<std::optional<float>()> frameTimes;
  bool screenshot;
  WindowRun run;
  Devices devices;
  std::shared_ptr<GlRenderer*> target;
  std::chrono::steady_clock::time_point last;
  double smoothed = kFixedFrame;
  std::function<std::optional<float>()> fixed = FixedFrames(kFixedFrame);
  FrameHooks hooks;

  WindowSession(World& w, const Options& o, const StopRules& r, const std::function<std::optional<float>()>& times)
      : world(w), options(o), rules(r), frameTimes(times), screenshot(!o.screenshot.empty()) {}
  ~WindowSession() {
    if (target) *target = nullptr;
  }

  bool Open(bool offscreen);
  void Finish();
};

bool WindowSession::Open(bool offscreen) {
  WindowConfig config;
  config.width = options.width;
  config.height = options.height;
  if (offscreen) config.videoDriver = "offscreen";
  config.vsync = !screenshot;
  std::string error;
  {
    DriverAllocations driver;
    devices.window = std::make_unique<SdlWindow>();
    if (!devices.window->Open(config, error)) {
      Log::Warning("window: " + error);
      return false;
    }
    devices.renderer = std::make_unique<GlRenderer>(devices.window->gles());
    // The font atlas is kept in the data folder between runs (main made the folder).
    devices.renderer->SetCacheFolder(
        DataFolder::Choose(options.dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
    if (!devices.renderer->Init(error)) {
      Log::Error("renderer: " + error);
      return false;
    }
  }
  SdlWindow& window = *devices.window;
  GlRenderer& renderer = *devices.renderer;
  run.opened = true;
  Log::Info("window: " + std::to_string(window.drawableWidth()) + "x" + std::to_string(window.drawableHeight()) +
            " on " + window.videoDriver() + ", OpenGL " + window.glDescription());
  if (!screenshot) {
    world.GetModule<AudioSystem>().SetDevice(std::make_unique<SdlAudioDevice>());
    // Rewarded videos ask the player on the "Bonus" panel (a replay answers as its recording did).
    if (!frameTimes) OVManager::askPlayer = true;
  }

  // The frame is drawn at the end of the frame, after the frees; the guard keeps a world that
  // outlives this loop from calling into a renderer that is gone.
  target = std::make_shared<GlRenderer*>(&renderer);
  world.AddSystem(Phase::EndOfFrame, 1000, [t = target, &window, &w = world]() {
    DriverAllocations driver;
    if (*t) (*t)->Render(w, window.drawableWidth(), window.drawableHeight());
  });

  last = std::chrono::steady_clock::now();
  hooks.before = [this] {
    DriverAllocations driver;
    devices.window->PollEvents(world);
    return true;  // closing the window asks the world to quit
  };
  hooks.frameTime = [this]() -> std::optional<float> {
    auto now = std::chrono::steady_clock::now();
    double real = std::chrono::duration<double>(now - last).count();
    last = now;
    smoothed += (real - smoothed) * kOverlaySmoothing;
    devices.renderer->SetOverlay(devices.window->overlayWanted()
                                     ? Format::Fixed(smoothed * 1000.0, 1) + " ms  " +
                                           Format::Fixed(smoothed > 0 ? 1.0 / smoothed : 0.0, 0) + " fps"
                                     : "");
    if (frameTimes) return frameTimes();
    return screenshot ? fixed() : std::optional<float>(static_cast<float>(real));
  };
  hooks.after = [this](int64_t frame) {
    SdlWindow& win = *devices.window;
    if (screenshot && IsLastFrame(world, rules, frame)) {
      std::vector<uint8_t> pixels;
      DriverAllocations driver;
      std::string why = "the frame could not be read back";
      std::vector<uint8_t> png;
      if (win.ReadPixels(pixels)) {
        png = PngWriter::Encode(win.drawableWidth(), win.drawableHeight(), pixels);
        if (png.empty()) why = "the frame could not be encoded";
      }
      if (png.empty() ||
          !WriteFileAtomically(options.screenshot,
                               std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), why)) {
        std::fprintf(stderr, "fiveseals: cannot write the screenshot to %s: %s\n", options.screenshot.c_str(),
                     why.c_str());
        run.exitCode = EXIT_FAILURE;
      } else {
        run.screenshotWritten = true;
        Log::Info("screenshot written: " + options.screenshot);
      }
    }
    DriverAllocations driver;
    win.Present();
  };
  return true;
}

void WindowSession::Finish() {
  if (screenshot && !run.screenshotWritten && run.exitCode == EXIT_SUCCESS) {
    // The frame times ran out (a recording ended) before a limit: no last frame was kept.
    std::fprintf(stderr, "fiveseals: the run ended after %lld frames, before the screenshot was taken\n",
                 static_cast<long long>(run.frames));
    run.exitCode = EXIT_FAILURE;
  }
  if (target) *target = nullptr;
}

WindowRun RunWindow(World& world, const Options& options, bool offscreen, const StopRules& rules,
                    const std::function<std::optional<float>()>& frameTimes) {
  WindowSession session(world, options, rules, frameTimes);
  if (!session.Open(offscreen)) return session.run;
  LoopResult loop = RunFrames(world, rules, session.hooks);
  session.run.frames = loop.frames;
  session.Finish();
  return session.run;
}

#ifdef __EMSCRIPTEN__
BrowserWindow::BrowserWindow() = default;
BrowserWindow::~BrowserWindow() = default;

std::unique_ptr<BrowserWindow> BrowserWindow::Open(World& world, const Options& options, const StopRules& rules) {
  std::unique_ptr<BrowserWindow> browser(new BrowserWindow());
  browser->_session = std::make_unique<WindowSession>(world, options, rules, nullptr);
  if (!browser->_session->Open(false)) return nullptr;
  return browser;
}

// The same steps, in the same order, as one turn of RunFrames.
bool BrowserWindow::Step() {
  WindowSession& s = *_session;
  if (_ended || IsLastFrame(s.world, s.rules, s.run.frames) || !s.hooks.before()) {
    _ended = true;
    return false;
  }
  std::optional<float> dt = s.hooks.frameTime();
  if (!dt) {
    _ended = true;
    return false;
  }
  s.world.Step(*dt);
  ++s.run.frames;
  s.hooks.after(s.run.frames);
  return true;
}

WindowRun BrowserWindow::Finish() {
  _session->Finish();
  return _session->run;
}
#endif

}  // namespace fs
