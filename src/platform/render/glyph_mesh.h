// Solid 3D glyphs for numbers shown in the world (distance markers, scores).
// Each glyph is a stroke drawing extruded along z: box segments with
// octagonal joints. Glyph cell: 1 unit tall (baseline y = 0), about 0.6
// wide, `depth` thick centred on z = 0, readable from a camera looking +z.
#pragma once

#include <string_view>

#include "platform/render/mesh.h"

namespace cf::render {

struct GlyphStyle {
  float stroke = 0.13f;    // stroke width, world units at height 1
  float depth = 0.2f;      // extrusion depth, world units
  float advance = 0.72f;   // distance between glyph origins
};

// Characters a glyph exists for: digits 0-9 and "kft-.".
bool hasGlyph(char c);

// One glyph with its left edge at x = 0. Unknown characters give an empty mesh.
Mesh makeGlyph(char c, const GlyphStyle& style = {});

// A line of glyphs laid out along +x and centred on x = 0; spaces advance,
// unknown characters are skipped as spaces.
Mesh makeTextMesh(std::string_view text, const GlyphStyle& style = {});

}  // namespace cf::render
