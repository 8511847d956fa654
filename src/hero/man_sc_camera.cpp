// The hero's camera moves: the hold scheme's intro and the swing views.
#include "cm/cm_manager.h"
#include "flow/cohorts.h"
#include "kit/services.h"
#include "hero/camera_placements.h"
#include "hero/follow_target.h"
#include "hero/man_sc.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "kit/progress_keys.h"

namespace cf::game {

namespace {

void ringOn(const Component& c) {
  if (auto* r = sceneObject(c, "SM_Icon_SelectionRing_01").getComponent<render::MeshRenderer>()) r->setEnabled(true);
}

// Either the cohort or the CM manager's switch is enough; in a scene without a CMManager only the
// cohort counts.
bool sideView(const Component& c) {
  auto* cm = c.scene().findSingleton<CMManager>();
  return inCohort(c, cohort::kSideview) || (cm && cm->sideview);
}

}  // namespace

void ManSc::PreCam() { ringOn(*this); }

void ManSc::Cam() {
  ringOn(*this);
  auto* rig = scene().findSingleton<FollowTarget>(true);
  if (!rig) return;
  // Tweens still running on the camera component are ended before the rig starts its own one
  // second move.
  if (auto* cam = rig->gameObject().getComponent<render::Camera>()) tweens(*this).kill(*cam);
  rig->animateOffset({1.17f, 8.8f, -0.52f}, 1);
  tween::rotate(tweens(*this), rig->transform(), Vec3(100, 180, 0), 1).setEase(tween::Ease::Linear);
}

void ManSc::ToSideCam() {
  // The latch is set before the rig is looked up, so a call that finds no rig still uses up the
  // one turn.
  if (!sideonce) return;
  sideonce = false;
  if (!sideView(*this)) {
    // Outside the side view the work passes to ToRealSide a quarter second later, found by its
    // name, so a rename must change this string too.
    invoke("ToRealSide", 0.25f);
    return;
  }
  auto* rig = scene().findSingleton<FollowTarget>(true);
  if (!rig) return;
  rig->lookat = true;
  rig->animateOffset({key::cmCamdistance2.read(prefs(*this)), 0, 3}, 2);
  tween::rotate(tweens(*this), rig->transform(), Vec3(0, -90, 0), 2);
}

void ManSc::ToRealSide() {
  auto* rig = scene().findSingleton<FollowTarget>(true);
  if (!rig) return;
  const CameraPlacement p2 = cameraPlacement(prefs(*this), 2);
  // This asks for the cohort alone, so a side view switched on through CMManager takes placement
  // 2's offset here. Both branches turn to placement 2's angles.
  if (inCohort(*this, cohort::kSideview)) {
    rig->animateOffset({0, 5, -5}, 1);
    rig->lookat = true;
  } else {
    rig->animateOffset(p2.offset, 2);
  }
  tween::rotate(tweens(*this), rig->transform(), p2.euler, 1);
}

}  // namespace cf::game
