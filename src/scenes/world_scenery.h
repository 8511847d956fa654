// The look of the worlds beyond their colours: each world's own scenery shapes
// on the launch site and the banks, foam where the ground meets the water and
// round the rocks, and the water's answer to a body: a splash with spreading
// rings, and rings round a swimmer. All look: no colliders, no behaviour the
// game reads.
#pragma once

#include "platform/core/scene.h"
#include "platform/render/particle_system.h"

namespace cf::scenes {

// World k (0-based) decorations under its terrain root.
void buildWorldScenery(Scene& scene, Transform& terrain, int k);

// Foam along the shore line, shared by every world.
void buildShoreFoam(Scene& scene);

// Droplets and three spreading rings added to the splash template (which is
// created on its side, rotated Euler (-90, 0, 0), at the body).
void decorateSplash(Scene& scene, GameObject& splash);

// Foam that keeps spreading on the water round something standing in it (a
// trampoline's legs), `radius` world units across its footing.
void addStandingFoam(Scene& scene, Transform& standing, float radius);

// Foam hugging something afloat at the waterline (a boat's hull, a buoy),
// `length` along its local x by `width`, riding with it as a child; its
// origin stands `originAboveWater` world units over the water's mean. With
// `rings`, rings keep spreading round it too; those are behaviours, so only
// for the few things that move.
void addFloatingFoam(Scene& scene, Transform& floating, float originAboveWater, float length, float width,
                     bool rings);

// The burst a trampoline's pad gives off when bounced on (a ring and sparks
// thrown up), under `trampoline`, stopped until its PadSpring restarts it.
render::ParticleSystem& addPadBurst(Scene& scene, GameObject& trampoline, const Color& pad);

// Rings that keep spreading round the swimming figure while its skin is drawn.
void addSwimmerRings(Scene& scene, Transform& swimmerSkin);

}  // namespace cf::scenes
