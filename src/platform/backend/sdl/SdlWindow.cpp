/*
 * Owns the window, its GL context and the opened game pads, and turns SDL events into calls on the
 * world's Input. DisplayUsable can probe the display beforehand without a window; Open starts the
 * video system, creates window and context, and records what the destructor later tears down.
 * PollEvents first brings the drawable size up to date and then drains the queue, converting
 * pointer positions to drawable pixels with that size. Present swaps the buffers and, on the
 * offscreen driver, also holds the loop back with a fence. ReadPixels reads the back buffer, so it
 * belongs between drawing and Present.
 */
#include "platform/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#if defined(__linux__)
#include <sched.h>
#endif

#include "platform/backend/sdl/GlApi.h"
#include "platform/input/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace fs {

namespace {

constexpr int kMousePointer = 0;  // the mouse is pointer 0; fingers are 1, 2, ...
// 0.1 seconds for one wait; Present repeats the wait until the fence is reached.
constexpr GLuint64 kFenceWaitNs = 100'000'000;

// The input module's name of a key, or "" for keys the game does not name.
std::string KeyName(SDL_Keycode k) {
  // SDL's letter and digit key codes are consecutive, so an offset is enough: SDLK_c is 2 past
  // SDLK_a and gives "C".
  if (k >= SDLK_a && k <= SDLK_z) return std::string(1, char('A' + (k - SDLK_a)));
  if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, char('0' + (k - SDLK_0)));
  // Appended, not "F" + std::string: GCC 12 misreads that as an overlapping copy (-Wrestrict).
  if (k >= SDLK_F1 && k <= SDLK_F12) return std::string("F").append(std::to_string(1 + (k - SDLK_F1)));
  // SDL places keypad 0 after keypad 9, so it falls outside this range and has its own case below.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return std::string("Keypad").append(std::to_string(1 + (k - SDLK_KP_1)));
  switch (k) {
    case SDLK_KP_0: return "Keypad0";
    case SDLK_SPACE: return "Space";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Enter";
    case SDLK_TAB: return "Tab";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_LSHIFT: return "LeftShift";
    default: return "";
  }
}

// Null for a button without a name here; PollEvents then drops the event.
const char* PadButtonName(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return "A";
    case SDL_CONTROLLER_BUTTON_B: return "B";
    case SDL_CONTROLLER_BUTTON_X: return "X";
    case SDL_CONTROLLER_BUTTON_Y: return "Y";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LB";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RB";
    case SDL_CONTROLLER_BUTTON_BACK: return "Back";
    case SDL_CONTROLLER_BUTTON_START: return "Start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "LeftStick";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "RightStick";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "DPadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "DPadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "DPadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "DPadRight";
    default: return nullptr;
  }
}

float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  // The raw value runs from -32768 to 32767, so the lowest one divides to slightly less than -1
  // and the clamp brings it back.
  return std::clamp(float(SDL_GameControllerGetAxis(pad, axis)) / 32767.f, -1.f, 1.f);
}

}  // namespace

// The order matters: the fence belongs to the context, the context to the window, and the video
// system must outlast them all. The checks let this run after an Open that stopped halfway.
SdlWindow::~SdlWindow() {
  if (_frameFence) glDeleteSync(static_cast<GLsync>(_frameFence));
  for (void* pad : _pads) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  if (_subsystem) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

namespace {

// SDL falls back to its offscreen or dummy driver when no display opens; only a driver the user
// asked for by name may be one of those.
bool RealDisplay(const std::string& driver, std::string& why) {
  // A driver named in the environment was chosen on purpose, so even the offscreen one counts as
  // usable.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return true;
  if (driver != "offscreen" && driver != "dummy") return true;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // Lists the variables that are set, joined by a comma when both are; with neither, the message
  // has no brackets at all.
  std::string named = x && *x ? std::string("DISPLAY=") + x : "";
  if (wayland && *wayland) named += (named.empty() ? "" : ", ") + std::string("WAYLAND_DISPLAY=") + wayland;
  why = "the display cannot be opened" + (named.empty() ? std::string() : " (" + named + ")");
  return false;
}

}  // namespace

// Starts the video system just to see which driver SDL picks, then stops it again. `why` is filled
// only when the answer is false.
bool SdlWindow::DisplayUsable(std::string& why) {
  // With only an X display named, try X alone: the Wayland library would print its own complaint
  // about a missing session while SDL looks further.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  bool xOnly = !(asked && *asked) && !(wayland && *wayland);
  if (xOnly) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  // The hint was meant for this probe alone; left in place it would also tie a later Open to X.
  if (xOnly) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!started && xOnly) {
    // No driver was asked for on this path, so passing "dummy" leads RealDisplay straight to its
    // message; its result is not needed.
    RealDisplay("dummy", why);  // says which display could not be opened
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    return false;
  }
  if (!started) {
    why = std::string("the video system did not start: ") + SDL_GetError();
    return false;
  }
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  bool usable = RealDisplay(driver, why);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // With nothing else of SDL running, shut it down fully (its session-bus connection too).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  return usable;
}

// Returns false at the first step that fails and leaves the cleanup to the destructor. Go by the
// result and not by `error`: that may still hold the desktop GL failure after the GLES attempt has
// succeeded.
bool SdlWindow::Open(const WindowConfig& config, std::string& error) {
#if defined(__linux__)
  // Mesa's software renderer starts one thread per CPU of the machine, not of the process: pinned to
  // fewer cores it would oversubscribe them many times over. Use the cores the process may run on.
  cpu_set_t cpus;
  // A process pinned to 4 cores of a 64-core machine sets "4". This has to happen before the GL
  // driver starts, and a value the user has set is kept.
  if (!std::getenv("LP_NUM_THREADS") && sched_getaffinity(0, sizeof cpus, &cpus) == 0)
    setenv("LP_NUM_THREADS", std::to_string(CPU_COUNT(&cpus)).c_str(), 0);
#endif
  // SDL reads the driver hint while the video system starts, so it must be set before
  // SDL_InitSubSystem.
  if (!config.videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, config.videoDriver.c_str());
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  // Touches are handled as touches: no mouse events made up from them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("the video system did not start: ") + SDL_GetError();
    return false;
  }
  _subsystem = true;
  _driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // A driver named in the config skips this check, which is how the offscreen driver can be opened
  // deliberately.
  if (config.videoDriver.empty() && !RealDisplay(_driver, error)) return false;
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  int w = std::max(1, config.width), h = std::max(1, config.height);
  // Desktop GL 3.3 core first, then GLES 3.0 (the same shaders with another header).
  for (bool es : {false, true}) {
    // SDL uses these attributes when it creates the window as well as the context, so each attempt
    // gets a window of its own and a failed one is destroyed before the next.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    _window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!_window) {
      error = std::string("the window did not open: ") + SDL_GetError();
      return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (_context) {
      _gles = es;
      break;
    }
    error = std::string("no OpenGL 3.3 or GLES 3.0 context: ") + SDL_GetError();
    SDL_DestroyWindow(_window);
    _window = nullptr;
  }
  if (!_context) return false;
  SDL_GL_MakeCurrent(_window, _context);
  // Interval -1 asks for adaptive sync, which swaps a late frame at once; where the driver refuses
  // it, ordinary sync is used.
  if (config.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!config.vsync) SDL_GL_SetSwapInterval(0);
  SDL_GL_GetDrawableSize(_window, &_drawW, &_drawH);
  // Pads already plugged in arrive as "device added" events at the first poll.
  return true;
}

std::string SdlWindow::glDescription() const {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(version ? version : "?") + " | " + (renderer ? renderer : "?");
}

// A size of zero never reaches the world, though it is stored here, where ReadPixels checks for
// it. The world is told only about a real change.
void SdlWindow::UpdateSize(World& world) {
  SDL_GL_GetDrawableSize(_window, &_drawW, &_drawH);
  if (_drawW > 0 && _drawH > 0 && (_drawW != world.screenWidth() || _drawH != world.screenHeight()))
    world.SetScreenSize(_drawW, _drawH);
}

void SdlWindow::SetFullscreen(bool on) {
  if (!_window || SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
  // Changed only after SDL agreed, so the next F11 toggles from the state the window is really in.
  _fullscreen = on;
}

// Maps SDL's finger ids to small pointer ids: the slot index plus 1, where -1 marks a free slot.
// With fingers 70 and 80 down as pointers 1 and 2, lifting 70 frees slot 0; a new finger 90 then
// becomes pointer 1 while 80 stays 2. Without `create`, an unknown finger gives -1.
int SdlWindow::PointerIdForFinger(int64_t finger, bool create) {
  for (size_t i = 0; i < _fingers.size(); ++i)
    if (_fingers[i] == finger) return int(i) + 1;
  if (!create) return -1;
  for (size_t i = 0; i < _fingers.size(); ++i) {
    if (_fingers[i] == -1) {
      _fingers[i] = finger;
      return int(i) + 1;
    }
  }
  _fingers.push_back(finger);
  return int(_fingers.size());
}

void SdlWindow::PollEvents(World& world) {
  Input& input = world.GetModule<Input>();
  // Done before the first event, because both point conversions below use the stored drawable
  // size.
  UpdateSize(world);
  int winW = 1, winH = 1;
  SDL_GetWindowSize(_window, &winW, &winH);
  // Mouse positions come in window points; the game works in drawable pixels from the lower left.
  auto mousePoint = [&](int x, int y) {
    // With an 800 by 600 window and a 1600 by 1200 drawable both scales are 2, so the point (100,
    // 50) becomes (200, 1200 - 100) = (200, 1100).
    float sx = float(_drawW) / float(std::max(1, winW)), sy = float(_drawH) / float(std::max(1, winH));
    return Vector2{float(x) * sx, float(_drawH) - float(y) * sy};
  };
  // SDL gives finger positions as fractions of the window from the top left: (0.25, 0.25) on a
  // 1600 by 1200 drawable is (400, 900).
  auto fingerPoint = [&](float x, float y) { return Vector2{x * float(_drawW), (1.f - y) * float(_drawH)}; };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: world.RequestQuit(); break;
      case SDL_APP_WILLENTERBACKGROUND:
        // Going to the background and losing focus can both report a pause, so the state is tested
        // first to pass on one change.
        if (!world.applicationPaused()) world.SetApplicationPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (world.applicationPaused()) world.SetApplicationPaused(false);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Fingers and the mouse button are lost with the focus: release them without a click.
          if (_mouseDown) input.PointerCancel(kMousePointer);
          // With this cleared, motion and release events are ignored until the next press.
          _mouseDown = false;
          for (size_t i = 0; i < _fingers.size(); ++i)
            if (_fingers[i] != -1) input.PointerCancel(int(i) + 1);
          // A finger still resting on the screen is unknown from here on, so its later motion and
          // lift events find no slot and are dropped.
          std::fill(_fingers.begin(), _fingers.end(), -1);
          if (!world.applicationPaused()) world.SetApplicationPaused(true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          if (world.applicationPaused()) world.SetApplicationPaused(false);
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          UpdateSize(world);
          // mousePoint captures these by reference, so mouse events later in the same queue
          // already use the new size.
          SDL_GetWindowSize(_window, &winW, &winH);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Dropping key repeat keeps a held F11 or F3 from toggling over and over, and gives the
        // input module one KeyDown per press.
        if (e.key.repeat) break;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) SetFullscreen(!_fullscreen);
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3) _overlay = !_overlay;
        std::string name = KeyName(e.key.keysym.sym);
        // F11 and F3 have names too, so they reach the input module in addition to their effect
        // above.
        if (name.empty()) break;
        if (e.type == SDL_KEYDOWN)
          input.KeyDown(name);
        else
          input.KeyUp(name);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        _mouseDown = true;
        input.PointerDown(kMousePointer, mousePoint(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
        input.PointerMove(kMousePointer, mousePoint(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
        _mouseDown = false;
        input.PointerUp(kMousePointer, mousePoint(e.button.x, e.button.y));
        break;
      case SDL_FINGERDOWN:
        input.PointerDown(PointerIdForFinger(e.tfinger.fingerId, true), fingerPoint(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        if (int id = PointerIdForFinger(e.tfinger.fingerId, false); id > 0)
          input.PointerMove(id, fingerPoint(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (int id = PointerIdForFinger(e.tfinger.fingerId, false); id > 0) {
          input.PointerUp(id, fingerPoint(e.tfinger.x, e.tfinger.y));
          // Freed only after PointerUp has been sent; from now on a new finger may take over this
          // id.
          _fingers[size_t(id - 1)] = -1;
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
          if (std::find(_pads.begin(), _pads.end(), pad) == _pads.end()) {
            _pads.push_back(pad);
            const char* name = SDL_GameControllerName(pad);
            Log::Info(std::string("game pad connected: ") + (name ? name : "unnamed"));
          } else {
            SDL_GameControllerClose(pad);  // opened twice: keep one reference
          }
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        for (auto it = _pads.begin(); it != _pads.end(); ++it) {
          auto* pad = static_cast<SDL_GameController*>(*it);
          // For a removal `which` is the joystick's instance id, whereas in the added event it is
          // a device index, so the pad is looked up by instance.
          if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which) {
            SDL_GameControllerClose(pad);
            _pads.erase(it);
            // An unplugged pad sends no more axis events, so a stick that was held over would
            // otherwise stay that way in the input module.
            input.SetPadStick(PadStick::Left, {0.f, 0.f});
            input.SetPadStick(PadStick::Right, {0.f, 0.f});
            break;
          }
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (const char* name = PadButtonName(e.cbutton.button)) {
          if (e.type == SDL_CONTROLLERBUTTONDOWN)
            input.PadButtonDown(name);
          else
            input.PadButtonUp(name);
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        // One event carries a single axis, but SetPadStick takes a pair, so both axes of the stick
        // are read afresh from the pad that sent it.
        for (void* p : _pads) {
          auto* pad = static_cast<SDL_GameController*>(p);
          if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != e.caxis.which) continue;
          // SDL's sticks point +y down; the game's point +y up.
          if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            input.SetPadStick(PadStick::Left,
                              {Axis(pad, SDL_CONTROLLER_AXIS_LEFTX), -Axis(pad, SDL_CONTROLLER_AXIS_LEFTY)});
          if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY)
            input.SetPadStick(PadStick::Right,
                              {Axis(pad, SDL_CONTROLLER_AXIS_RIGHTX), -Axis(pad, SDL_CONTROLLER_AXIS_RIGHTY)});
        }
        break;
      default: break;
    }
  }
}

void SdlWindow::Present() {
  if (!_window) return;
  SDL_GL_SwapWindow(_window);
  if (_driver != "offscreen") return;
  // Nothing waits for a display here: without a limit the loop queues frames faster than the
  // software renderer finishes them, and the driver's memory grows with every frame queued (over a
  // gigabyte in a few thousand frames). Keep one frame in flight: wait for the one before.
  if (_frameFence) {
    auto fence = static_cast<GLsync>(_frameFence);
    // Any result but a timeout ends the loop, a failed wait included, so an error cannot hang it
    // here.
    while (glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kFenceWaitNs) == GL_TIMEOUT_EXPIRED) {
    }
    glDeleteSync(fence);
  }
  // Marks the end of the frame just swapped; the next Present waits for it. The first call finds
  // no fence and does not wait.
  _frameFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void SdlWindow::Finish() const {
  if (_window) glFinish();
}

// Fills `rgba` with the back buffer, top row first. Call it before Present, since the back
// buffer's contents are undefined after a swap. On failure `rgba` keeps what it held.
bool SdlWindow::ReadPixels(std::vector<uint8_t>& rgba) const {
  if (!_window || _drawW <= 0 || _drawH <= 0) return false;
  std::vector<uint8_t> bottomUp(size_t(_drawW) * size_t(_drawH) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, _drawW, _drawH, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  if (glGetError() != GL_NO_ERROR) return false;
  rgba.resize(bottomUp.size());
  size_t row = size_t(_drawW) * 4;
  // GL returns the bottom row first, so rows are copied in reverse: at height 3, output row 0
  // comes from row 2 and row 2 from row 0.
  for (int y = 0; y < _drawH; ++y)
    std::copy_n(bottomUp.data() + size_t(_drawH - 1 - y) * row, row, rgba.data() + size_t(y) * row);
  return true;
}

}  // namespace fs
