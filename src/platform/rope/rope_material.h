// The look of a rope: a colour the game may change at any time (the swing
// gauge recolours the hero's rope every step). The renderer reads it.
#pragma once

#include <memory>

#include "platform/core/color.h"

namespace cf::rope {

struct RopeMaterial {
  Color color = Color::white();
};

using RopeMaterialRef = std::shared_ptr<RopeMaterial>;

}  // namespace cf::rope
