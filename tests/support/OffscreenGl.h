// A window on SDL's offscreen video driver (no display needed) with the GL renderer, for tests that
// draw a world and read its pixels back. Leak checks pause around the GL driver's own calls.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/DriverAllocations.h"
#include "platform/backend/sdl/GlRenderer.h"
#include "platform/backend/sdl/PngWriter.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/runtime/World.h"

namespace fs {

class OffscreenGl {
 public:
  // False, with the reason in `error`, where no GL context can be made (the caller skips). A
  // renderer that fails to start leaves its reason in `rendererError()` (the caller fails).
  bool Open(int width, int height, std::string& error) {
    WindowConfig config;
    config.width = width;
    config.height = height;
    config.videoDriver = "offscreen";
    config.vsync = false;
    DriverAllocations paused;
    _window = std::make_unique<SdlWindow>();
    if (!_window->Open(config, error)) return false;
    _renderer = std::make_unique<GlRenderer>(_window->gles());
    _renderer->Init(_rendererError);
    return true;
  }
  const std::string& rendererError() const { return _rendererError; }

  ~OffscreenGl() {
    DriverAllocations paused;
    _renderer.reset();
    _window.reset();
  }

  int width() const { return _window->drawableWidth(); }
  int height() const { return _window->drawableHeight(); }
  GlRenderer& renderer() { return *_renderer; }
  SdlWindow& window() { return *_window; }

  // Renders the world's current state; the pixels are rows from the top, four bytes each.
  bool Draw(World& world, std::vector<uint8_t>& rgba) {
    DriverAllocations paused;  // the driver's own buffers for the first draws
    _renderer->Render(world, width(), height());
    return _window->ReadPixels(rgba);
  }

  // Draws the world at this window's size; where the environment variable `keepIn` names a folder,
  // the frame is also written there as <name>.png, for a look.
  bool Shoot(World& world, std::vector<uint8_t>& rgba, const char* keepIn, const std::string& name) {
    world.SetScreenSize(width(), height());
    bool drawn = Draw(world, rgba);
    if (const char* dir = std::getenv(keepIn))
      PngWriter::Write(std::string(dir) + "/" + name + ".png", width(), height(), rgba);
    return drawn;
  }

 private:
  std::unique_ptr<SdlWindow> _window;
  std::unique_ptr<GlRenderer> _renderer;
  std::string _rendererError;
};

}  // namespace fs
