#pragma once
// GameSound: what the game's core asks of the sound service (the publisher root's sound manager,
// which implements it), so that core needs nothing of the presentation folder.
#include <string>

#include "platform/publisher/OVManager.h"

namespace fs {

class GameSound {
 public:
  GameSound(const GameSound&) = delete;
  GameSound& operator=(const GameSound&) = delete;

  // A clip of a category on that category's source (one source per single category).
  virtual void PlayOneAudioSource(const std::string& category, const std::string& song, float volume, float pitch,
                                  bool loop) = 0;
  // Music: starts `song` at `timerSong` seconds; the time into the current music (0 without one).
  virtual void PlayMusic(const std::string& song, float volume, float timerSong) = 0;
  virtual float GetMusicTime() const = 0;
  // A map of `zone` starts loading: its ambience and music are synthesised first, ahead of need.
  virtual void PrepareZone(const std::string& zone) = 0;

  // The sound service registered on the publisher root, or null (no root, or no sound manager).
  static GameSound* Of(const OVManager* ov) {
    return ov ? dynamic_cast<GameSound*>(Object::Resolve(ov->soundManager.handle())) : nullptr;
  }

 protected:
  GameSound() = default;
  ~GameSound() = default;
};

}  // namespace fs
