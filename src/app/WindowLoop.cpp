#include "app/WindowLoop.h"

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
#else
  return true;
#endif
}

WindowRun RunWindow(World& world, const Options& options, bool offscreen, const StopRules& rules,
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
    devices.renderer->SetCacheFolder(
        DataFolder::Choose(options.dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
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

  auto last = std::chrono::steady_clock::now();
  double smoothed = kFixedFrame;
  FrameHooks hooks;
  hooks.before = [&] {
    DriverAllocations driver;
    window.PollEvents(world);
    return true;  // closing the window asks the world to quit
  };
  std::function<std::optional<float>()> fixed = FixedFrames(kFixedFrame);
  hooks.frameTime = [&]() -> std::optional<float> {
    auto now = std::chrono::steady_clock::now();
    double real = std::chrono::duration<double>(now - last).count();
    last = now;
    smoothed += (real - smoothed) * kOverlaySmoothing;
    renderer.SetOverlay(window.overlayWanted() ? Format::Fixed(smoothed * 1000.0, 1) + " ms  " +
                                                     Format::Fixed(smoothed > 0 ? 1.0 / smoothed : 0.0, 0) + " fps"
                                               : "");
    if (frameTimes) return frameTimes();
    return screenshot ? fixed() : std::optional<float>(static_cast<float>(real));
  };
  hooks.after = [&](int64_t frame) {
    if (screenshot && IsLastFrame(world, rules, frame)) {
      std::vector<uint8_t> pixels;
      DriverAllocations driver;
      std::string why = "the frame could not be read back";
      std::vector<uint8_t> png;
      if (window.ReadPixels(pixels)) {
        png = PngWriter::Encode(window.drawableWidth(), window.drawableHeight(), pixels);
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
    window.Present();
  };
  LoopResult loop = RunFrames(world, rules, hooks);
  run.frames = loop.frames;
  if (screenshot && !run.screenshotWritten && run.exitCode == EXIT_SUCCESS) {
    // The frame times ran out (a recording ended) before a limit: no last frame was kept.
    std::fprintf(stderr, "fiveseals: the run ended after %lld frames, before the screenshot was taken\n",
                 static_cast<long long>(run.frames));
    run.exitCode = EXIT_FAILURE;
  }
  *target = nullptr;
  return run;
}

}  // namespace fs
