// The scene tree as JSON, for --dump and for tests that look at a run from outside:
// one object per node with "name", "active", "position" (world), "components"
// (type, enabled and every plain field) and "children".
#pragma once

#include <string>

namespace cf {

class Scene;
class GameObject;

std::string dumpScene(const Scene& scene);
std::string dumpObject(const GameObject& object);

}  // namespace cf
