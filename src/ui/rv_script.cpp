/*
 * Runs an offer button from pop-in to removal. start wires the click, starts the countdown where
 * one applies and grows the button in. A click goes to one of three handlers, chosen by the two
 * flags; each passes the offer to the UIManager and destroys the button.
 */
#include "ui/rv_script.h"

#include "kit/services.h"
#include "platform/core/scene.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_kinds.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/ui_manager.h"

namespace cf::game {

const MethodTable<RVScript>& RVScript::methods() {
  static const MethodTable<RVScript> t = MethodTable<RVScript>()
                                             .add("Clicked", &RVScript::Clicked)
                                             .add("ClickedTrampoline", &RVScript::ClickedTrampoline)
                                             .add("ClickedBonus", &RVScript::ClickedBonus);
  return t;
}

void RVScript::start() {
  // The click by kind of offer.
  if (auto* button = gameObject().getComponent<ui::Button>()) {
    // The listener holds a Ref and checks it, because the button destroys itself on a click or
    // when its time runs out.
    Ref<RVScript> self(this);
    button->onClick.addListener([self] {
      if (!self) return;
      if (!self->trampoline) self->Clicked();
      else if (self->bonus) self->ClickedBonus();
      else self->ClickedTrampoline();
    });
  }
  // Its own ten seconds, unless the fall times it.
  if (!(trampoline && !bonus))
    if (Transform* timer = transform().find("Timer"))
      if (auto* fill = timer->gameObject().getComponent<ui::Image>()) {
        // The draining fill image is also the clock: the offer is removed when the fill reaches 0
        // after 10 s.
        Ref<GameObject> me(gameObject());
        tween::fillAmount(tweens(*this), *fill, 0, 10).onComplete([me] {
          if (me) me->scene().destroy(*me);
        });
      }
  // Pops in from nothing.
  const Vec3 authored = transform().localScale();
  // The authored scale is read before this line zeroes it, since the tween needs it as its end
  // value.
  transform().setLocalScale(Vec3(0));
  tween::scale(tweens(*this), transform(), authored, 0.5f);
}

void RVScript::Clicked() {
  // Without a UIManager the offer is dropped, but the button still goes.
  if (auto* ui = scene().findSingleton<UIManager>()) ui->ClickRV_1(index);
  scene().destroy(gameObject());
}

void RVScript::ClickedTrampoline() {
  if (auto* ui = scene().findSingleton<UIManager>()) ui->ClickRV_2();
  scene().destroy(gameObject());
}

void RVScript::ClickedBonus() {
  if (auto* ui = scene().findSingleton<UIManager>()) ui->ClickRV_3();
  scene().destroy(gameObject());
}

}  // namespace cf::game
