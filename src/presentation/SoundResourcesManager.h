#pragma once
// SoundResourcesManager: the sound catalogue. At creation it loads every clip of "Sounds/Effects"
// into `effects` and every clip of "Sounds/Musics" into `musics`, keyed by the clip's own name.
#include <map>
#include <string>

#include "core/AResourcesManager.h"

namespace fs {

class AudioClip;

class SoundResourcesManager : public AResourcesManager {
 public:
  static constexpr const char* kEffectsFolder = "Sounds/Effects";
  static constexpr const char* kMusicsFolder = "Sounds/Musics";

  // ---- catalogue
  std::map<std::string, AudioClip*> effects;
  std::map<std::string, AudioClip*> musics;

  // ---- life cycle
  void Awake() override;  // loads both folders

  // ---- lookups (null when absent)
  AudioClip* Effect(const std::string& name) const;
  AudioClip* Music(const std::string& name) const;
};

}  // namespace fs
