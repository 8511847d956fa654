// Procedural low-poly primitives. Sizes follow the usual engine primitives so
// scene data can scale them: unit box, unit-diameter sphere, capsule and
// cylinder two units tall along y, a 10 x 10 plane facing up.
#pragma once

#include "platform/render/mesh.h"

namespace cf::render {

// Box centred on the origin. size: edge lengths in world units [> 0].
Mesh makeBox(const Vec3& size = Vec3(1));

// UV sphere, smooth normals. segments around y [>= 3], rings pole to pole [>= 2].
Mesh makeSphere(float radius = 0.5f, int segments = 16, int rings = 10);

// Capsule along y: `height` is the full length including both caps
// [>= 2 * radius]. capRings: rings per hemisphere [>= 1].
Mesh makeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int capRings = 4);

// Closed cylinder along y, centred on the origin; smooth sides, flat caps.
Mesh makeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);

// Flat plane in x-z at y = 0 facing +y. sizeX, sizeZ in world units [> 0].
Mesh makePlane(float sizeX = 10.0f, float sizeZ = 10.0f);

// The same plane cut into cellsX x cellsZ squares [>= 1 each], for surfaces
// that a shader moves (water).
Mesh makePlaneGrid(float sizeX, float sizeZ, int cellsX, int cellsZ);

// Unit quad in x-y facing -z (seen from a camera looking along +z).
Mesh makeQuad(float sizeX = 1.0f, float sizeY = 1.0f);

// Ring around the y axis. majorRadius: centre of the tube; minorRadius: tube
// radius [< majorRadius]. segments around the ring, sides around the tube [>= 3].
Mesh makeTorus(float majorRadius = 0.4f, float minorRadius = 0.1f, int segments = 24,
               int sides = 8);

}  // namespace cf::render
