#pragma once
// SdlAudioDevice: the sound card through SDL2. SDL's audio thread pulls the mix from the mixer (the
// one place of the game with a thread of its own; it holds the mixer's lock only while mixing one
// buffer). When no device opens, it falls back to SDL's dummy driver, which consumes sound in real
// time, so sources behave as with a sound card.
#include <cstdint>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace fs {

class SdlAudioDevice final : public AudioDevice {
 public:
  // `driver`: an SDL audio driver name to use ("dummy" in tests); empty = SDL's choice.
  explicit SdlAudioDevice(const std::string& driver = "", int sampleRate = 48000, int bufferFrames = 512);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  const char* name() const override { return _name.c_str(); }
  int sampleRate() const override { return _sampleRate; }
  void Attach(Mixer* mixer) override;
  bool open() const { return _device != 0; }
  int bufferFrames() const { return _bufferFrames; }

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);
  bool Open(const std::string& driver, int sampleRate, int bufferFrames);
  void Close();

  uint32_t _device = 0;
  int _sampleRate = 48000;
  int _bufferFrames = 512;
  std::string _name = "sdl:none";
  Mixer* _mixer = nullptr;  // read on SDL's thread, written with the device locked
  bool _subsystem = false;
};

}  // namespace fs
