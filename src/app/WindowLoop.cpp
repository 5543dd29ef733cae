#include "app/WindowLoop.h"

#include "platform/publisher/OVManager.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/Options.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/sdl/DriverAllocations.h"
#include "platform/backend/sdl/GlRenderer.h"
#include "platform/backend/sdl/PngWriter.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlWindow.h"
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
constexpr int64_t kScreenshotFrames = 30;
constexpr double kOverlaySmoothing = 0.1;  // weight of the newest frame in the shown frame time
}  // namespace

bool HasDisplay() {
#if defined(__linux__) || defined(__FreeBSD__)
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
#else
  return true;
#endif
}

WindowRun RunWindow(World& world, const Options& options, bool offscreen,
                    const std::function<std::optional<float>()>& frameTimes) {
  WindowRun run;
  const bool screenshot = !options.screenshot.empty();
  WindowConfig config;
  config.width = options.width;
  config.height = options.height;
  if (offscreen) config.videoDriver = "offscreen";
  config.vsync = !screenshot;
  Devices devices;
  std::string error;
  {
    DriverAllocations driver;
    devices.window = std::make_unique<SdlWindow>();
    if (!devices.window->Open(config, error)) {
      Log::Warning("window: " + error);
      return run;
    }
    devices.renderer = std::make_unique<GlRenderer>(devices.window->gles());
    // The font atlas is kept in the data folder between runs (main made the folder).
    devices.renderer->SetCacheFolder(DataFolder::Choose(options.dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
    if (!devices.renderer->Init(error)) {
      Log::Error("renderer: " + error);
      return run;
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
  auto target = std::make_shared<GlRenderer*>(&renderer);
  world.AddSystem(Phase::EndOfFrame, 1000, [target, &window, &world]() {
    DriverAllocations driver;
    if (*target) (*target)->Render(world, window.drawableWidth(), window.drawableHeight());
  });

  int64_t limit = options.frames ? *options.frames : (screenshot ? kScreenshotFrames : 0);
  auto last = std::chrono::steady_clock::now();
  double smoothed = kFixedFrame;
  while (!world.quitRequested()) {
    if (limit && run.frames >= limit) break;
    if (options.seconds && world.clock().time + 1e-9 >= *options.seconds) break;
    {
      DriverAllocations driver;
      window.PollEvents(world);
    }
    auto now = std::chrono::steady_clock::now();
    double real = std::chrono::duration<double>(now - last).count();
    last = now;
    smoothed += (real - smoothed) * kOverlaySmoothing;
    renderer.SetOverlay(window.overlayWanted() ? Format::Fixed(smoothed * 1000.0, 1) + " ms  " +
                                                     Format::Fixed(smoothed > 0 ? 1.0 / smoothed : 0.0, 0) + " fps"
                                               : "");
    std::optional<float> dt = frameTimes ? frameTimes() : std::optional<float>(screenshot ? kFixedFrame : static_cast<float>(real));
    if (!dt) break;
    world.Step(*dt);
    ++run.frames;
    bool lastFrame = screenshot && run.frames == limit;
    if (lastFrame) {
      std::vector<uint8_t> pixels;
      DriverAllocations driver;
      if (!window.ReadPixels(pixels) ||
          !PngWriter::Write(options.screenshot, window.drawableWidth(), window.drawableHeight(), pixels)) {
        std::fprintf(stderr, "fiveseals: cannot write the screenshot to %s\n", options.screenshot.c_str());
        run.exitCode = EXIT_FAILURE;
      } else {
        Log::Info("screenshot written: " + options.screenshot);
      }
    }
    DriverAllocations driver;
    window.Present();
  }
  *target = nullptr;
  return run;
}

}  // namespace fs
