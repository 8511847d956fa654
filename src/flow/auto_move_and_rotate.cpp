/*
 * Each frame adds rate times elapsed time to the object's position and rotation, after start has
 * picked out the reticle by name and seeded the real-time clock.
 */
#include "flow/auto_move_and_rotate.h"

#include "kit/services.h"

namespace cf::game {

const MethodTable<AutoMoveAndRotate>& AutoMoveAndRotate::methods() {
  static const MethodTable<AutoMoveAndRotate> t = MethodTable<AutoMoveAndRotate>().add("DoP", &AutoMoveAndRotate::DoP);
  return t;
}

void AutoMoveAndRotate::start() {
  if (name().find("CubeReticle") != std::string::npos) isreticle = true;
  m_LastRealTime = clock(*this).unscaledTime;
}

void AutoMoveAndRotate::update() {
  float dt = clock(*this).deltaTime;
  if (ignoreTimescale) {
    // Unscaled time keeps the motion going at timeScale 0; start's seed keeps the first step from
    // spanning the whole run so far.
    dt = clock(*this).unscaledTime - m_LastRealTime;
    m_LastRealTime = clock(*this).unscaledTime;
  }
  transform().translate(moveUnitsPerSecond.value * dt, moveUnitsPerSecond.space);
  transform().rotate(rotateDegreesPerSecond.value * dt, rotateDegreesPerSecond.space);
  if (isreticle) {
    const Vec3 p = transform().position();
    temppos = {0, p.y, p.z};
    transform().setPosition(temppos);
  }
}

// Only the turning rate is zeroed, so any movement goes on.
void AutoMoveAndRotate::DoP() { rotateDegreesPerSecond.value = Vec3(0); }

}  // namespace cf::game
