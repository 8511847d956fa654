/*
 * Fades the two page backgrounds together: start finds both images and remembers the first one's
 * colour, and each press or release then changes that colour's alpha and writes it to both.
 */
#include "cm/cm_slider.h"

#include "kit/services.h"
#include "platform/core/scene.h"

namespace cf::game {

namespace {
// Each step may come up empty, in which case the result is null and fade skips that page.
ui::Image* background(const Scene& scene, std::string_view page) {
  GameObject* panel = scene.find("CMCanvas");
  Transform* p = panel ? panel->transform().find(page) : nullptr;
  Transform* back = p ? p->child(0) : nullptr;
  return back ? back->gameObject().getComponent<ui::Image>() : nullptr;
}
}  // namespace

void CM_Slider::start() {
  CM1 = background(scene(), "CMPanel");
  CM2 = background(scene(), "CMPanel2");
  if (CM1) wcol = CM1->color();
}

void CM_Slider::fade(float alpha) {
  tween::Tweens& tw = tweens(*this);
  wcol.a = alpha;
  for (ui::Image* image : {CM1.get(), CM2.get()})
    if (image) {
      // A tween still running on the image would overwrite the colour set next.
      tw.kill(*image);
      image->setColor(wcol);
    }
}

}  // namespace cf::game
