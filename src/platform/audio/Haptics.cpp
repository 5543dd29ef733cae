/*
 * Passes a light tap to the one process-wide rumble callback, and logs it when none is set or it
 * answers false.
 */
#include "platform/audio/Haptics.h"

#include "platform/runtime/Log.h"

namespace fs {

namespace {
Haptics::Rumble& CurrentRumble() {
  static Haptics::Rumble r;
  return r;
}
}  // namespace

void Haptics::LightImpact() {
  if (const Rumble& r = CurrentRumble(); r && r(0.35f, 0.04f)) return;
  Log::Info("haptics: light impact");
}

void Haptics::SetRumble(Rumble rumble) { CurrentRumble() = std::move(rumble); }

}  // namespace fs
