/*
 * Grades a released minion by how upright its body is, ignoring contacts from objects without
 * "mixamo" in their name and contacts while the hero's releaseonce is still set. The grade is
 * written only over "?", so a landing graded earlier keeps its value.
 */
#include "kit/current_hero.h"
#include "world/land_sc_sc.h"

#include "flow/game_manager.h"
#include "hero/man_sc.h"
#include "platform/core/format.h"
#include "platform/core/scene.h"
#include "platform/physics/collision.h"
#include "ui/score_sc.h"
#include "world/landing_value.h"

namespace cf::game {

void LandScSc::onCollisionEnter(const physics::Collision& collision) {
  GameObject* bone = collision.gameObject.get();
  if (!bone || bone->name().find("mixamo") == std::string::npos) return;
  ManSc* hero = currentHero(*this);
  if (!hero || hero->releaseonce) return;  // the carried minion has not been let go
  auto* score = scene().findSingleton<scoreSc>();
  Transform* root = landing::minionRootOf(bone->transform());
  if (score && root && root->childCount() > 0 && score->landingscore == "?")
    score->landingscore = formatNumber(landing::waterGrade(root->child(0)->up()), "0");
  once = false;
}

}  // namespace cf::game
