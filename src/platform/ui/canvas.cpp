/*
 * Registers the canvas with the world's UiSystem on enable, removes it on disable or destruction,
 * and exposes its settings as fields. system_ is only read here; it keeps the canvas from
 * registering twice.
 */
#include "platform/ui/canvas.h"

#include <array>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/enum_fields.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace cf::ui {

namespace {
// Indexed by the value of ScaleMode, so the order must follow the enum.
constexpr std::array<std::string_view, 2> kModeNames = {"expand", "matchWidthOrHeight"};
}

// system_ is not copied: a copy that held it would skip its own registration in onEnable.
Canvas::Canvas(const Canvas& other)
    : ComponentOf(other),
      sortOrder(other.sortOrder),
      claimsPointer(other.claimsPointer),
      scaling(other.scaling),
      scale_(other.scale_),
      size_(other.size_) {}

Canvas::~Canvas() {
  if (system_) system_->remove(*this);
}

// Called for its effect: it adds a RectTransform when the object has none.
void Canvas::awake() { rectOf(gameObject()); }

void Canvas::onEnable() {
  if (!system_) {
    if (auto* ui = world().tryService<UiSystem>()) ui->add(*this);
  }
}

void Canvas::onDisable() {
  if (system_) system_->remove(*this);
}

void Canvas::fields(FieldVisitor& visitor) {
  visitor.visit("sortOrder", sortOrder);
  visitor.visit("claimsPointer", claimsPointer);
  visitEnum(visitor, "scaleMode", scaling.mode, kModeNames);
  visitVec2(visitor, "referenceResolution", scaling.reference);
  visitor.visit("match", scaling.match);
}

}  // namespace cf::ui
