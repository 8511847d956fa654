/*
 * Hands timed calls and routines to the lists the world keeps, so the behaviour itself stores none
 * of them. The world is reached through the owning object, so the behaviour must be attached
 * before these are used.
 */
#include "platform/core/behaviour.h"

#include "platform/core/world.h"

namespace cf {

Behaviour::~Behaviour() = default;

void Behaviour::invoke(std::string_view method, float delaySeconds) {
  invokeRepeating(method, delaySeconds, 0);
}

void Behaviour::invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
  World& w = world();
  // The due time is absolute: a delay of 1.5 at game time 12 gives 13.5, summed in double.
  w.timedCalls().add(*this, method, static_cast<double>(w.time().time) + delaySeconds, repeatSeconds);
}

void Behaviour::cancelInvoke(std::string_view method) { world().timedCalls().cancel(*this, method); }

void Behaviour::cancelInvoke() { world().timedCalls().cancelAll(*this); }

bool Behaviour::isInvoking(std::string_view method) const {
  return world().timedCalls().pending(*this, method);
}

RoutineId Behaviour::startRoutine(Routine routine) { return world().routines().start(*this, std::move(routine)); }

void Behaviour::stopRoutine(RoutineId id) { world().routines().stop(id); }

void Behaviour::stopAllRoutines() { world().routines().stopAll(*this); }

}  // namespace cf
