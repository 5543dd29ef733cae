#pragma once
// EffectVocabulary: every template, pickup and sprite name the game's code asks the effects service
// for. The content checker reports each one that a scene's VfxManager catalogue lacks.
#include <string>
#include <vector>

namespace fs {

class Problems;
class VfxManager;

class EffectVocabulary {
 public:
  // Particle effects spawned by name.
  static const std::vector<std::string>& Effects();
  // Pickups thrown out of enemies, chests and crates (the drop tables may name more).
  static const std::vector<std::string>& Pickups();
  // Other templates: the floating counter, the reward chest, the item previews.
  static const std::vector<std::string>& Templates();
  // Icon sprites, one per collectable item identifier.
  static const std::vector<std::string>& Sprites();
  // Every template name: effects, pickups, `drops` (drop-table items) and the other templates.
  static std::vector<std::string> Names(const std::vector<std::string>& drops);
  // Whether callers time the effect by a particle system on its root or first child.
  static bool NeedsEmitter(const std::string& name);

  // Adds one problem per missing template or sprite name of `vfx`, and per effect whose template has
  // no particle system on its root or first child. `file` is the content file holding the catalogue.
  static void Check(const VfxManager& vfx, const std::vector<std::string>& drops, const std::string& file,
                    Problems& problems);
};

}  // namespace fs
