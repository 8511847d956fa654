#include "platform/render/rope_drawing.h"

#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/render/tube_mesh.h"
#include "platform/rope/rope.h"

namespace cf::render {

void installRopeDrawing(World& world) {
  RenderSystem* system = world.tryService<RenderSystem>();
  assert(system && "render::install must come first");
  if (!system) return;
  World* w = &world;
  system->addContributor([w](DrawListBuilder& builder, const Frame&) {
    if (!w->hasScene()) return;
    // A handful of ropes among a few thousand objects: a search per frame is cheap.
    for (rope::Rope* r : w->scene().findObjectsOfType<rope::Rope>()) {
      if (!r->isActiveAndEnabled()) continue;
      const std::vector<Vec3> points = r->points();
      const Color& color = r->sharedMaterial()->color;
      GeometryBuffer& g = builder.geometry();
      const auto first = static_cast<uint32_t>(g.indices.size());
      const size_t n = appendTube(points, r->radius, color, 6, g);
      // With the figures' dark edge: a thin pale rope vanishes on pale ground.
      builder.addGeometry(first, static_cast<uint32_t>(n), Shading::Figure, color.a < 0.999f);
    }
  });
}

}  // namespace cf::render
