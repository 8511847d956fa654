// Field-list helpers for the UI components: 2D vectors shown as 3D ones (z 0)
// and enums shown by name, both readable and writable through a FieldVisitor.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/core/fields.h"

namespace cf::ui {

// Visits `v` as a Vec3 (z = 0); a visitor's writes to x and y come back.
void visitVec2(FieldVisitor& visitor, const char* name, Vec2& v);

// Visits an enum as one of `names` (indexed by the enum's value). A written
// name that is not in the list leaves the value as it was.
void visitEnumIndex(FieldVisitor& visitor, const char* name, int& value, std::span<const std::string_view> names);

template <class E>
void visitEnum(FieldVisitor& visitor, const char* name, E& value, std::span<const std::string_view> names) {
  int index = static_cast<int>(value);
  visitEnumIndex(visitor, name, index, names);
  value = static_cast<E>(index);
}

}  // namespace cf::ui
