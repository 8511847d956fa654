/*
 * Stores local poses and derives world values from them on demand. Changes mark a transform and
 * its descendants dirty; reading a world value recomputes the stale part of the parent chain,
 * topmost first, and caches it. World setters convert their argument into the parent's space and
 * go through the local setters. The rule to keep is that below a dirty transform everything is
 * dirty, since marking stops at the first dirty one.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace cf {

// The copy starts without parent or children and dirty, from the member defaults, so it never
// shows the cached world pose of the original.
Transform::Transform(const Transform& other)
    : ComponentOf<Transform>(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() = default;

void Transform::markDirty() {
  if (dirty_) return;  // children of a dirty transform are dirty already
  dirty_ = true;
  for (Transform* c : children_) c->markDirty();
}

void Transform::updateWorld() const {
  if (!dirty_) return;
  const Mat4 local = poseMatrix(localPosition_, localRotation_, localScale_);
  if (parent_) {
    localToWorld_ = parent_->localToWorld() * local;
    // The rotation is kept apart from the matrix, whose axes also carry scale and possibly shear.
    // Normalizing stops rounding errors from growing down a long chain.
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

// A dirty transform has only dirty descendants (a child is cleaned only after
// its parent, and setParent walks the moved subtree), so the walk stops there:
// posing a skeleton from the root down marks each bone once, not once per ancestor.
void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  markDirty();
}
void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  markDirty();
}
void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  markDirty();
}

const Mat4& Transform::localToWorld() const {
  updateWorld();
  return localToWorld_;
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
  updateWorld();
  return worldRotation_;
}

void Transform::setPosition(const Vec3& p) {
  // With w = 1 the parent's translation counts too: under an unrotated parent at x = 10 with scale
  // 2, world x = 14 becomes local x = 2.
  setLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1)) : p);
}

void Transform::setRotation(const Quat& q) {
  // World rotation is parent * local, so the local one is the parent's inverse times q, in that
  // order.
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}

// Multiplies scales axis by axis and ignores rotation, so it is exact only without rotated, uneven
// scales. A child turned 90 degrees about z under scale (2, 1, 1) still reports (2, 1, 1), though
// its own y axis is the stretched one.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
  return s;
}

Vec3 Transform::transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1)); }
Vec3 Transform::inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1)); }
// With w = 0 translation drops out but scale still applies, unlike transformDirection, which only
// rotates.
Vec3 Transform::transformVector(const Vec3& v) const { return Vec3(localToWorld() * Vec4(v, 0)); }

void Transform::translate(const Vec3& delta, Space space) {
  // In Self space the delta is turned but not scaled, so its length stays in world units.
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
  const Quat r = quatFromEuler(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * r);
  else
    setRotation(r * rotation());
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  setPosition(point + r * (position() - point));
  setRotation(r * rotation());
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& up) {
  const Vec3 d = worldPoint - position();
  // A target at the transform's own position gives no direction, so the rotation is left as it is.
  if (glm::length(d) > 1e-6f) setRotation(lookRotation(d, up));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  assert(!(parent && parent->isChildOf(*this)) && "cycle in the hierarchy");
  // The world pose must be read before the links change, as it depends on the old parent.
  const Vec3 p = position();
  const Quat q = rotation();
  const Vec3 s = lossyScale();
  Transform* old = parent_;
  if (old) std::erase(old->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    dirty_ = true;
    localPosition_ = parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1)) : p;
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
    // Divides out the new parent's scale: world 4 under parent 2 gives local 2. An axis the parent
    // flattens to 0 can't be divided out and takes the world value.
    localScale_ = Vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z);
  }
  // markDirty returns at once on a dirty transform, so the flag is cleared first to force the walk
  // through the moved subtree.
  dirty_ = false;
  markDirty();
  if (hasOwner()) scene().onParentChanged(*this, old);
}

Transform* Transform::child(int index) const {
  assert(index >= 0 && index < childCount() && "child index out of range");
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

Transform* Transform::childAt(std::initializer_list<int> path) const {
  const Transform* t = this;
  for (int i : path) {
    if (i < 0 || i >= t->childCount()) return nullptr;
    t = t->children_[i];
  }
  return const_cast<Transform*>(t);
}

// The first match in sibling order is taken at each level without backtracking: for "A/B" with two
// children named A, only the first is searched for B. An empty path gives this transform.
Transform* Transform::find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject().name() == part && !c->gameObject().destroyPending()) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  // Taken out first, so the index counts among the other siblings: of three children, index 9 is
  // clamped to 2 and puts this one last.
  std::erase(s, this);
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// A transform counts as a child of itself here.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace cf
