#pragma once
// SdlWindow: the game's window and GL context through SDL2, and its input devices. Portrait
// 540 x 960 by default, resizable, high-DPI aware (the world's screen size follows the drawable
// size in pixels), F11 toggles full screen, vsync on. Events go to the world: losing focus pauses
// the application (the progress store saves), regaining it resumes, closing asks to quit; mouse,
// touch, keyboard and game pads feed the input module (y flipped: screen points are from the lower
// left). Pads plugged in while the game runs are opened when they appear.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace fs {

class World;

struct WindowConfig {
  int width = 540;
  int height = 960;
  std::string videoDriver;  // "" = SDL's choice; "offscreen" needs no display
  bool vsync = true;
  std::string title = "Five Seals";
};

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window with a GL 3.3 core context (or GLES 3.0 where that is all there is). Without a
  // driver asked for (config or SDL_VIDEODRIVER), a display SDL cannot open is an error, not a
  // silent fall-back to the invisible offscreen driver.
  bool Open(const WindowConfig& config, std::string& error);
  // Whether a window could show on this machine's display; `why` says why not. Cheap: starts and
  // stops SDL's video system once.
  static bool DisplayUsable(std::string& why);
  bool gles() const { return _gles; }
  const std::string& videoDriver() const { return _driver; }
  std::string glDescription() const;  // "4.5 (Core Profile) Mesa ... | llvmpipe ..."

  // Handles the pending events (see above) and keeps the world's screen size at the drawable size.
  void PollEvents(World& world);
  // Shows the frame drawn (waits for the display's refresh with vsync). On the offscreen driver it
  // first waits until the frame before this one is finished, so frames never pile up in the driver.
  void Present();
  int drawableWidth() const { return _drawW; }
  int drawableHeight() const { return _drawH; }
  // F3 toggles it: the frame-time overlay is wanted.
  bool overlayWanted() const { return _overlay; }
  bool fullscreen() const { return _fullscreen; }
  void SetFullscreen(bool on);

  // Waits until everything drawn so far is finished (benchmarks time whole frames with it).
  void Finish() const;
  // The current back buffer as RGBA rows from the top (call after drawing, before Present).
  bool ReadPixels(std::vector<uint8_t>& rgba) const;

 private:
  void UpdateSize(World& world);
  int PointerIdForFinger(int64_t finger, bool create);

  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  std::string _driver;
  int _drawW = 0, _drawH = 0;
  bool _gles = false, _overlay = false, _fullscreen = false, _mouseDown = false, _subsystem = false;
  std::vector<int64_t> _fingers;  // SDL finger id per pointer slot (index + 1 is the pointer id)
  std::vector<void*> _pads;       // open game controllers
  void* _frameFence = nullptr;    // offscreen: the fence after the last frame presented
};

}  // namespace fs
