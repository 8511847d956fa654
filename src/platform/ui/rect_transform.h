// The rectangle of a UI object, Unity style: anchors (fractions of the
// parent's rectangle), a pivot (fraction of its own), a size delta and an
// anchored position, all in canvas units.
//
// Positions live in the object's Transform, so game code and tweens move UI
// objects like any other: the canvas root stands at the screen centre with a
// local scale of the canvas scale factor, which makes a UI object's world
// position its pivot point in screen pixels (origin bottom-left, the input's
// coordinates) and its local position canvas units in the parent's space.
// anchoredPosition is the local x, y minus the anchor reference point (the
// point of the anchor rectangle at the pivot's fractions), so the two always
// agree: reading or setting either is reading or setting the other.
//
// When a layout finds the parent's rectangle or the anchors changed, the local
// position follows so that anchoredPosition stays. An object that has never
// been laid out (being built, or fresh from a template) keeps its
// anchoredPosition wherever it is first laid out; one moved to another parent
// after it was laid out keeps its local position instead (setParent keeps the
// world position by default, and the layout does not undo that).
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/ui/rect.h"

namespace cf::ui {

class RectTransform : public ComponentOf<RectTransform> {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform& other);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;

  // Anchors and pivot are fractions [0, 1] of the parent's and own rectangle.
  void setAnchorMin(Vec2 v) { setAnchors(v, anchorMax_); }
  void setAnchorMax(Vec2 v) { setAnchors(anchorMin_, v); }
  void setAnchors(Vec2 min, Vec2 max);
  void setPivot(Vec2 pivot);
  // Canvas units added to the anchor rectangle's size.
  void setSizeDelta(Vec2 sizeDelta);
  void setAnchoredPosition(Vec2 position);
  // Sets the size delta so that the rectangle has `size` under the present
  // anchors and parent.
  void setSize(Vec2 size);

  // The rectangle in own local units, pivot at the origin (as of the parent's
  // last layout).
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // Corners on the screen in pixels: bottom-left, bottom-right, top-right, top-left.
  std::array<Vec2, 4> screenCorners() const;
  // A screen point in own local units; false when the object is scaled to
  // zero along an axis (it then covers no screen area).
  bool screenToLocal(Vec2 screen, Vec2& local) const;
  bool containsScreenPoint(Vec2 screen) const;

  // Layout, run by the canvas every frame: `parentRect` is the parent's
  // rectangle in the parent's local units.
  void layout(const Rect& parentRect);
  // The canvas root: `size` canvas units, pivot in the middle.
  void layoutRoot(Vec2 size);

  void fields(FieldVisitor& visitor) override;

 private:
  Vec2 anchorReference(const Rect& parentRect) const;
  // Re-derives the anchor reference after an anchor or pivot change, keeping
  // anchoredPosition.
  void refresh();
  void setLocalXY(Vec2 xy);

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 sizeDelta_{100, 100};
  Rect parentRect_;          // as of the last layout
  Vec2 reference_{0};        // anchor reference point in the parent's space, as of the last layout
  Ref<Transform> laidOutIn_;  // the parent of the last layout; empty before the first
  bool laidOut_ = false;
};

// The RectTransform of an object, added (point anchors at the centre,
// 100 x 100) when it has none.
RectTransform& rectOf(GameObject& object);

}  // namespace cf::ui
