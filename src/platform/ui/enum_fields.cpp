/*
 * Passes vectors and enums through a visitor in another form and converts them back.
 */
#include "platform/ui/enum_fields.h"

namespace cf::ui {

void visitVec2(FieldVisitor& visitor, const char* name, Vec2& v) {
  Vec3 wide(v, 0);
  visitor.visit(name, wide);
  // A z written by the visitor is dropped.
  v = Vec2(wide);
}

void visitEnumIndex(FieldVisitor& visitor, const char* name, int& value, std::span<const std::string_view> names) {
  // The range check keeps a bad index from reading outside names.
  std::string text = value >= 0 && value < static_cast<int>(names.size()) ? std::string(names[value]) : "";
  visitor.visit(name, text);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == text) value = static_cast<int>(i);
}

}  // namespace cf::ui
