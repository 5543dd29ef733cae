#pragma once
// AudioDevice: where the mixed sound goes. The audio system owns one device and one mixer; the device
// pulls from the mixer, on its own thread (a sound card) or from the main loop (the null device).
namespace fs {

class Mixer;

// What a device needs of the clips it plays.
enum class SoundNeed {
  length,        // nothing is heard: a clip's length is enough (no synthesis at all)
  samplesNow,    // samples, at once, even if a frame waits for them (tests that listen to the mix)
  samplesAhead,  // samples, rendered ahead on the synthesis thread; a frame never waits (sound cards)
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual const char* name() const = 0;  // "null", "sdl:pulseaudio", "sdl:dummy", ...
  virtual int sampleRate() const = 0;
  virtual SoundNeed need() const { return SoundNeed::samplesAhead; }
  // Starts pulling from `mixer` (null: stops). Called on the main thread; the mixer outlives the attachment.
  virtual void Attach(Mixer* mixer) = 0;
  // Once per frame on the main thread, after the sources were updated: `unscaledDelta` real seconds passed.
  virtual void Update(float /*unscaledDelta*/) {}
};

}  // namespace fs
