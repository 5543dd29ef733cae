#pragma once
// AudioDevice: where the mixed sound goes. The audio system owns one device and one mixer; the device
// pulls from the mixer, on its own thread (a sound card) or from the main loop (the null device).
namespace fs {

class Mixer;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual const char* name() const = 0;  // "null", "sdl:pulseaudio", "sdl:dummy", ...
  virtual int sampleRate() const = 0;
  // Starts pulling from `mixer` (null: stops). Called on the main thread; the mixer outlives the attachment.
  virtual void Attach(Mixer* mixer) = 0;
  // Once per frame on the main thread, after the sources were updated: `unscaledDelta` real seconds passed.
  virtual void Update(float /*unscaledDelta*/) {}
};

}  // namespace fs
