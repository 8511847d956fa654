// Draws the physics ropes (rope::Rope) as tubes of their radius in their
// material's colour, lit. A separate library (cf_render_rope) so that the
// render core does not depend on physics.
#pragma once

namespace cf {
class World;
}

namespace cf::render {

// Needs render::install(world) first; call once.
void installRopeDrawing(World& world);

}  // namespace cf::render
