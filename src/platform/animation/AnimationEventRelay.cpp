/*
 * Registers one handler per named event on its own object and sends what arrives on to the
 * receivers of the target object.
 */
#include "platform/animation/AnimationEventRelay.h"

#include "platform/animation/AnimationEvents.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"

namespace fs {

FS_COMPONENT(AnimationEventRelay) {
  type.Field("target", &AnimationEventRelay::target).Field("events", &AnimationEventRelay::events);
}

void AnimationEventRelay::Awake() {
  if (!target) Log::Warning(name() + ": AnimationEventRelay has no target");
  for (const std::string& e : events)
    if (!e.empty()) AnimationEvents::On(*this, e, [this](const AnimationEvent& ev) { Forward(ev); });
}

void AnimationEventRelay::Forward(const AnimationEvent& event) {
  if (!enabled()) return;  // switching the relay off is how a designer stops the forwarding
  GameObject* to = target.Get();
  // A missing target, or one where no handler ran, counts as not heard.
  bool heard = to && world().GetModule<AnimationEvents>().Send(*to, event);
  if (!heard && !_warned) {
    // One warning per relay: after the first unheard event, others stay silent, even under another
    // name.
    _warned = true;
    Log::Warning(name() + ": AnimationEventRelay: no receiver on " + (to ? "'" + to->name() + "'" : "its target") +
                 " for animation event '" + std::string(event.operation) + "'");
  }
}

}  // namespace fs
