/*
 * Flies a circle by turning and advancing a little each frame, and offers Reset by name through
 * its method table.
 */
#include "world/player.h"

#include "platform/core/world.h"

namespace cf::game {

const MethodTable<Player>& Player::methods() {
  static const MethodTable<Player> t = MethodTable<Player>().add("Reset", &Player::Reset);
  return t;
}

void Player::update() {
  const float dt = world().time().deltaTime;
  // At the default 25 degrees (0.436 radians) and 4 units a second, the circle's radius is about
  // 9.2 units.
  transform().rotate({0, turn * dt, 0}, Space::World);
  transform().translate({0, 0, speed * dt}, Space::Self);
}

void Player::Reset() {
  Random& rng = world().random();
  const float x = rng.range(-10.0f, 10.0f);
  const float y = rng.range(-10.0f, 10.0f);
  const float z = rng.range(-10.0f, 10.0f);
  transform().setLocalPosition({x, y, z});
  transform().setLocalEulerAngles({0, static_cast<float>(rng.range(0, 360)), 0});
}

}  // namespace cf::game
