// Press, drag, release and click of the primary pointer over the graphics of
// the canvases (see pointer_handler.h for who receives what). One route() per
// frame, in the input phase.
#pragma once

#include <span>

#include "platform/core/game_object.h"
#include "platform/ui/pointer_handler.h"

namespace cf::ui {

class Graphic;

struct PointerState {
  bool down = false;  // pressed this frame
  bool held = false;  // held now
  bool up = false;    // released this frame
  Vec2 position{0};   // screen pixels
  int finger = 0;     // the input's finger this pointer is
};

class PointerRouter {
 public:
  // `drawOrder` bottom to top, as laid out this frame.
  void route(const PointerState& pointer, std::span<Graphic* const> drawOrder);
  // Ends a press in progress without a click (the pointer went to an overlay,
  // the scene is going away); its target gets the up.
  void cancel();

  // The pointer was over a graphic that takes it, at the last route().
  bool overUI() const { return over_; }
  // The object holding the press, null when none.
  GameObject* pressed() const { return pressed_.get(); }
  // A press began in the last route(); its target may be null (a swallowed
  // press, or one that missed the UI).
  bool pressBegan() const { return pressBegan_; }
  // The object of the graphic the last press landed on, handler or not; null
  // when it missed the UI.
  GameObject* pressHit() const { return pressHit_.get(); }

 private:
  PointerEventData event(Vec2 position);
  void send(GameObject& target, void (PointerHandler::*handler)(const PointerEventData&),
            const PointerEventData& event);

  Ref<GameObject> pressed_;
  Ref<GameObject> pressHit_;
  Vec2 pressPosition_{0};
  Vec2 lastPosition_{0};
  bool over_ = false;
  bool pressBegan_ = false;
};

}  // namespace cf::ui
