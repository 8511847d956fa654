/*
 * Shows two world pictures on a card at start, chosen from the saved world number. Later DoIt pops
 * the card up and, through the scale tween's completion, hands over to countUp, so the bar moves
 * only once the pop has ended. countUp copies its range and target from the level bar, found under
 * the card's parent.
 */
#include "ui/cohort4ui.h"

#include "kit/services.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "kit/progress_keys.h"

namespace cf::game {

namespace {

constexpr int kWorlds = 9;

// The picture sits on child 0 of child 0 of "ImageL" and "ImageR".
void showPicture(GameObject& card, std::string_view side, const std::string& picture) {
  Transform* at = childObject(card, side).transform().childAt({0, 0});
  auto* image = at ? at->gameObject().getComponent<ui::Image>() : nullptr;
  assert(image && "a world card side has its picture at child 0 of child 0");
  if (image) image->setPicture(picture);
}

}  // namespace

// Out-of-range numbers become 1 before the zero-based indices are made: 3 gives {2, 3}, 9 gives
// {8, 0}, 12 gives {0, 1}.
WorldCard worldCard(int nextterr) {
  const int world = nextterr >= 1 && nextterr <= kWorlds ? nextterr : 1;
  return {world - 1, world < kWorlds ? world : 0};
}

const MethodTable<cohort4UI>& cohort4UI::methods() {
  static const MethodTable<cohort4UI> table = MethodTable<cohort4UI>().add("DoIt", &cohort4UI::DoIt);
  return table;
}

void cohort4UI::start() {
  assert(levels.size() >= kWorlds && "the world card needs a picture per world");
  // Repeats the assert's test for builds that drop asserts, since the indices below reach 8.
  if (levels.size() < kWorlds) return;
  const WorldCard card = worldCard(key::nextterr.read(prefs(*this)));
  showPicture(gameObject(), "ImageL", levels[card.left]);
  showPicture(gameObject(), "ImageR", levels[card.right]);
}

void cohort4UI::DoIt() {
  if (auto* bar = childObject(gameObject(), "Slider").getComponent<ui::Slider>()) bar->setValue(0);
  transform().setLocalScale(Vec3(0));
  // The tween may outlast the card, so its callback holds a Ref and tests it first.
  Ref<cohort4UI> self(this);
  tween::scale(tweens(*this), transform(), 1.2f, 0.5f).onComplete([self] {
    if (self) self->countUp();
  });
}

void cohort4UI::countUp() {
  if (auto* points = sceneObject(*this, "Points").getComponent<audio::AudioSource>(); points && points->enabled())
    points->play();
  auto* bar = childObject(gameObject(), "Slider").getComponent<ui::Slider>();
  Transform* parent = transform().parent();
  Transform* main = parent ? parent->find("BarsGreen/MainSlider") : nullptr;
  auto* progress = main ? main->gameObject().getComponent<ui::Slider>() : nullptr;
  assert(bar && progress && "the world card needs its slider and the level bar beside it");
  if (!bar || !progress) return;
  bar->setValue(0);
  bar->setMaxValue(progress->maxValue());
  Ref<ui::Slider> target(bar);
  tweens(*this).to<float>(
      bar, [target] { return target ? target->value() : 0.0f; },
      [target](const float& v) {
        if (target) target->setValue(v);
      },
      progress->value(), 1);
}

}  // namespace cf::game
