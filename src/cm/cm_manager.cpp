#include "cm/cm_manager.h"

#include "flow/services.h"
#include "platform/core/scene.h"
#include "flow/progress_keys.h"

namespace cf::game {

void CMManager::awake() {
  if (GameObject* r = scene().find("CubeReticle")) reticle = r->transform();
  // An active opener means a CM build: no adverts, and the banner goes.
  Transform* opener = transform().find("CM");
  if (opener && opener->gameObject().activeSelf()) {
    allowads = false;
    publisher(*this).hideBanner();
  }
  const store::Store& s = prefs(*this);
  sideview = key::cmSide.read(s) == 1;
  armfix = key::cmArm.read(s) == 1;
  trailon = key::cmTrail.read(s) == 1;
}

}  // namespace cf::game
