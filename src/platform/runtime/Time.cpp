/*
 * Reads and sets the clock of the current world, so a World must exist first. Inside a fixed step,
 * deltaTime and time switch to the fixed values, which lets the same game code run in both kinds
 * of step.
 */
#include "platform/runtime/Time.h"

#include "platform/runtime/World.h"

namespace fs {
namespace {
Clock& C() { return World::Current().clock(); }
}  // namespace

float Time::deltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
float Time::time() { return static_cast<float>(C().inFixedStep ? C().fixedTime : C().time); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::timeScale() { return C().timeScale; }
// A NaN scale fails the comparison and becomes 0 as well.
void Time::SetTimeScale(float scale) { C().timeScale = scale > 0.f ? scale : 0.f; }
int64_t Time::frameCount() { return C().frameCount; }
bool Time::inFixedStep() { return C().inFixedStep; }

}  // namespace fs
