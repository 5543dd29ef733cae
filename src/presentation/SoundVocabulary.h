#pragma once
// SoundVocabulary: every clip name the game's code asks the sound service for, built from the
// zones and the weapons. The content checker reports each one that has no clip.
#include <string>
#include <vector>

namespace fs {

class ResourceStore;

class SoundVocabulary {
 public:
  // The zones the code names itself.
  static const std::vector<std::string>& BaseZones();
  // Clip names of "Sounds/Effects": the fixed names, each weapon's hit and woosh set (not for
  // "Spike"), and each zone's ambience.
  static std::vector<std::string> Effects(const std::vector<std::string>& zones,
                                          const std::vector<std::string>& weapons);
  // Clip names of "Sounds/Musics": each zone's track, the fight tracks and the boss track.
  static std::vector<std::string> Musics(const std::vector<std::string>& zones);
  // The base zones and every zone folder of "Maps".
  static std::vector<std::string> ZonesOf(const ResourceStore& store);
};

}  // namespace fs
