/*
 * Derives a UI rectangle from its parent's and converts screen points into it. layout() stores the
 * parent's rectangle and the anchor reference point, and rect(), setSize() and anchoredPosition()
 * work from those stored values. The position itself stays in the Transform, so refresh() and
 * layout() move it together with the reference point.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/enum_fields.h"

namespace cf::ui {

namespace {
// The determinant is an area factor: a scale of 0.001 on both axes gives 1e-6 and still counts as
// visible.
constexpr float kDegenerate = 1e-8f;  // |det| below this: scaled to zero
}

RectTransform::RectTransform(const RectTransform& other)
    : ComponentOf(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_),
      parentRect_(other.parentRect_),
      reference_(other.reference_) {}  // not laid out yet: the copy keeps its anchoredPosition

Vec2 RectTransform::anchoredPosition() const { return Vec2(transform().localPosition()) - reference_; }

// Keeps z, and skips the write when nothing moved, so a repeated layout leaves the Transform
// untouched.
void RectTransform::setLocalXY(Vec2 xy) {
  const Vec3& p = transform().localPosition();
  if (p.x != xy.x || p.y != xy.y) transform().setLocalPosition({xy.x, xy.y, p.z});
}

void RectTransform::setAnchoredPosition(Vec2 position) { setLocalXY(reference_ + position); }

// Anchors 0.2 to 0.6 with pivot 0.5 give the fraction 0.4, which is x = -10 in a parent from -50
// to 50. When both anchors are equal the pivot drops out.
Vec2 RectTransform::anchorReference(const Rect& parentRect) const {
  return parentRect.at(anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::refresh() {
  if (!laidOut_ || !hasOwner()) return;
  // Must be read before reference_ changes, since anchoredPosition() subtracts it.
  const Vec2 kept = anchoredPosition();
  reference_ = anchorReference(parentRect_);
  setLocalXY(reference_ + kept);
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  refresh();
}

void RectTransform::setPivot(Vec2 pivot) {
  pivot_ = pivot;
  refresh();
}

void RectTransform::setSizeDelta(Vec2 sizeDelta) { sizeDelta_ = sizeDelta; }

// The inverse of rect(): for a width of 150 in a parent 200 wide with anchors 0 to 1, the delta is
// -50.
void RectTransform::setSize(Vec2 size) { sizeDelta_ = size - parentRect_.size() * (anchorMax_ - anchorMin_); }

Rect RectTransform::rect() const {
  const Vec2 size = parentRect_.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  // Puts the pivot at the origin: a width of 100 with pivot 0.25 spans -25 to 75.
  return {-pivot_ * size, (Vec2(1) - pivot_) * size};
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
  const Rect r = rect();
  const Mat4& m = transform().localToWorld();
  auto at = [&](float x, float y) { return Vec2(m * Vec4(x, y, 0, 1)); };
  return {at(r.min.x, r.min.y), at(r.max.x, r.min.y), at(r.max.x, r.max.y), at(r.min.x, r.max.y)};
}

bool RectTransform::screenToLocal(Vec2 screen, Vec2& local) const {
  // The UI lies in the object's local xy plane: invert its 2x2 part.
  const Mat4& m = transform().localToWorld();
  // The matrix is indexed column first: (a, b) is the local x axis on the screen and (c, d) the
  // local y axis.
  const float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
  const float det = a * d - b * c;
  if (std::abs(det) < kDegenerate) return false;
  const Vec2 p = screen - Vec2(m[3][0], m[3][1]);
  local = {(d * p.x - c * p.y) / det, (-b * p.x + a * p.y) / det};
  return true;
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
  Vec2 local;
  return screenToLocal(screen, local) && rect().contains(local);
}

void RectTransform::layout(const Rect& parentRect) {
  Transform* parent = transform().parent();
  const Vec2 reference = anchorReference(parentRect);
  const bool sameParent = !laidOut_ || laidOutIn_.get() == parent;
  // Under the same parent, or on the first layout, this is the old anchoredPosition: local 15 with
  // the reference going from 10 to 30 keeps 5 and ends at 35. Under a new parent it is measured
  // from the new reference, so adding that back leaves the local position at 15.
  const Vec2 kept = Vec2(transform().localPosition()) - (sameParent ? reference_ : reference);
  parentRect_ = parentRect;
  reference_ = reference;
  laidOutIn_ = Ref<Transform>(parent);
  laidOut_ = true;
  setLocalXY(reference_ + kept);
}

void RectTransform::layoutRoot(Vec2 size) {
  anchorMin_ = anchorMax_ = pivot_ = Vec2(0.5f);
  sizeDelta_ = size;
  // With an empty parent rectangle the anchors add nothing, so rect() is `size` centred on the
  // origin: 960 x 540 spans (-480, -270) to (480, 270).
  parentRect_ = {};
  reference_ = Vec2(0);
}

void RectTransform::fields(FieldVisitor& visitor) {
  Vec2 min = anchorMin_, max = anchorMax_, pivot = pivot_;
  visitVec2(visitor, "anchorMin", min);
  visitVec2(visitor, "anchorMax", max);
  visitVec2(visitor, "pivot", pivot);
  visitVec2(visitor, "sizeDelta", sizeDelta_);
  // Anchors and pivot go through their setters, before the position is read, because a change
  // there moves the reference point that anchoredPosition is measured from.
  if (min != anchorMin_ || max != anchorMax_) setAnchors(min, max);
  if (pivot != pivot_) setPivot(pivot);
  // The position lives in the owner's Transform, so without an owner there is none to visit.
  if (!hasOwner()) return;
  Vec2 position = anchoredPosition();
  const Vec2 before = position;
  visitVec2(visitor, "anchoredPosition", position);
  if (position != before) setAnchoredPosition(position);
}

RectTransform& rectOf(GameObject& object) {
  if (auto* r = object.getComponent<RectTransform>()) return *r;
  return object.addComponent<RectTransform>();
}

}  // namespace cf::ui
