#pragma once
// The desktop app loop: a window with the GL renderer and the sound card, frames at the display's
// refresh rate with real frame times. With --screenshot it renders a fixed number of frames of
// 1/60 s each (deterministic), writes the last one as a PNG and stops; without a display it does
// that through SDL's offscreen video driver and stays silent.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/FrameLoop.h"

namespace fs {

class World;
struct Options;

struct WindowRun {
  bool opened = false;  // false: no window could be made (the caller may run headless instead)
  int64_t frames = 0;
  int exitCode = 0;
  bool screenshotWritten = false;
};

// Runs the frame loop (FrameLoop.h) in the window until one of `rules` or the world stops it, or the
// window closes. With `frameTimes` (a replay) every frame takes its time from it, and the run ends
// when it has none.
WindowRun RunWindow(World& world, const Options& options, bool offscreen, const StopRules& rules,
                    const std::function<std::optional<float>()>& frameTimes = {});
// A display to open a window on (X11 or Wayland, SDL's offscreen driver asked for by name in
// SDL_VIDEODRIVER, or a platform that always has one).
bool HasDisplay();

#ifdef __EMSCRIPTEN__
struct WindowSession;
// The browser's window (a WebGL 2 canvas): a page cannot block in a loop, so the page's frame callback
// steps the run once per display frame, through the same hooks as RunWindow.
class BrowserWindow {
 public:
  // Null when no window or GL context could be made (the log says why).
  static std::unique_ptr<BrowserWindow> Open(World& world, const Options& options, const StopRules& rules);
  ~BrowserWindow();
  // One frame; false once the run has ended (the world quit or a limit was reached).
  bool Step();
  WindowRun Finish();

 private:
  BrowserWindow();
  std::unique_ptr<WindowSession> _session;
  bool _ended = false;
};
#endif

}  // namespace fs
