// The minion template: a small rag-doll character of the crowd.
#pragma once

#include "platform/core/scene.h"
#include "scenes/props.h"

namespace cf::scenes {

GameObject& buildMinionTemplate(Scene& scene, const Props& props);

}  // namespace cf::scenes
