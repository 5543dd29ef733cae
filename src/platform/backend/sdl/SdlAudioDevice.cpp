/*
 * Opens an SDL output device and lets SDL's audio thread pull stereo float frames from the
 * attached Mixer. The constructor tries the requested driver and then the dummy one, with Close
 * undoing a half-finished attempt in between. The mixer pointer is shared between threads: Attach
 * changes it under the device lock, and Callback takes the mixer's own mutex while mixing. Without
 * a mixer the callback plays silence.
 */
#include "platform/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <cstring>
#include <mutex>

#include "platform/audio/Mixer.h"
#include "platform/runtime/Log.h"

namespace fs {

SdlAudioDevice::SdlAudioDevice(const std::string& driver, int sampleRate, int bufferFrames) {
  if (Open(driver, sampleRate, bufferFrames)) return;
  // Copied now, because Close and the second Open may replace SDL's error text before the warning
  // is logged.
  std::string why = SDL_GetError();
  Close();
  if (driver == "dummy" || !Open("dummy", sampleRate, bufferFrames)) {
    Log::Error("audio: no sound device could be opened, not even SDL's dummy driver (" + std::string(SDL_GetError()) +
               ")");
    Close();
    return;
  }
  Log::Warning("audio: no sound device (" + why + "); sound goes to SDL's dummy driver");
}

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(const std::string& driver, int sampleRate, int bufferFrames) {
  if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  _subsystem = true;
  SDL_AudioSpec want{}, have{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(bufferFrames);
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  // SDL converts sample format and channel count for us; the mixer follows the device's rate.
  _device =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (_device == 0) return false;
  _sampleRate = have.freq;
  _bufferFrames = have.samples;
  const char* name = SDL_GetCurrentAudioDriver();
  _name = std::string("sdl:") + (name ? name : "unknown");
  // SDL opens devices paused, so the callback starts only here, once the fields above are set.
  SDL_PauseAudioDevice(_device, 0);
  return true;
}

void SdlAudioDevice::Close() {
  if (_device != 0) SDL_CloseAudioDevice(_device);  // waits for the callback to return
  _device = 0;
  if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  _subsystem = false;
}

void SdlAudioDevice::Attach(Mixer* mixer) {
  if (_device == 0) {
    _mixer = mixer;
    return;
  }
  // The lock keeps the callback out, so after the swap it no longer uses the previous mixer.
  SDL_LockAudioDevice(_device);
  _mixer = mixer;
  SDL_UnlockAudioDevice(_device);
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  // A frame is two floats, 8 bytes: 4096 bytes make 512 frames.
  int frames = bytes / static_cast<int>(2 * sizeof(float));
  if (!device->_mixer || frames <= 0) {
    std::memset(stream, 0, static_cast<size_t>(bytes));
    return;
  }
  std::lock_guard lock(device->_mixer->mutex());
  device->_mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace fs
