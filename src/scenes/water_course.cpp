#include "scenes/water_course.h"

namespace cf::scenes {

// The water strip and the landing plain come with the landing feature.
void buildWaterCourse(Scene& scene, game::GameManager& manager) {}

}  // namespace cf::scenes
