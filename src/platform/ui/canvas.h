// The root of a UI tree. Root canvases are drawn in sortOrder (ties in the
// order they were enabled), each as a depth-first walk of its active
// objects; a Canvas below another canvas is drawn as part of its parent's tree.
// The canvas places its own object: at the screen centre, with a local scale
// of the scale factor (screen pixels per canvas unit), its rectangle covering
// the screen in canvas units.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/ui/canvas_scale.h"

namespace cf::ui {

class Graphic;
class HookClasses;
class UiSystem;

class Canvas : public ComponentOf<Canvas> {
 public:
  Canvas() = default;
  Canvas(const Canvas& other);
  ~Canvas() override;

  int sortOrder = 0;  // higher draws later, on top, and takes the pointer first
  // Presses that land on this canvas's graphics are the UI's alone: the
  // game's own reads of the pointer (Input) do not see them (a panel over
  // the game, whose taps must not make the hero jump or let go).
  bool claimsPointer = false;
  CanvasScaling scaling;

  // As of the last layout.
  float scaleFactor() const { return scale_; }
  Vec2 size() const { return size_; }  // canvas units

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void fields(FieldVisitor& visitor) override;

 private:
  friend class UiSystem;
  friend void layoutCanvas(Canvas& canvas, Vec2 screen, std::vector<Graphic*>& drawOrder, HookClasses& hooks);

  UiSystem* system_ = nullptr;  // set while registered
  float scale_ = 1;
  Vec2 size_ = kReferenceResolution;
};

}  // namespace cf::ui
