// The endless water strip: five tiles recycled ahead of the followed minion,
// with distance markers laid along the course. One per game scene.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace cf::game {

class ProceduralManager : public BehaviourOf<ProceduralManager> {
 public:
  void fields(FieldVisitor& v) override;

  Ref<GameObject> placeholderwater;
  std::vector<Ref<Transform>> Waters;
  int waterInd = 1;
  Ref<Transform> target;
  std::vector<Vec3> initPos;
  int distind = 8;
  Ref<Transform> distCubeTemplate;
  bool enhanced = true;
};

}  // namespace cf::game
