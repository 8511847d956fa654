// One list of a component's fields (name + value or handle) that serves
// copying templates (handle remapping), the scene dump and any inspector.
#pragma once

#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cf {

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void visit(const char* name, bool& value) {}
  virtual void visit(const char* name, int& value) {}
  virtual void visit(const char* name, float& value) {}
  virtual void visit(const char* name, std::string& value) {}
  virtual void visit(const char* name, Vec3& value) {}
  virtual void visit(const char* name, Color& value) {}
  virtual void visitRef(const char* name, RefBase& ref) {}

  template <class T>
  void visit(const char* name, Ref<T>& ref) {
    visitRef(name, ref);
  }
  template <class T>
  void visit(const char* name, std::vector<Ref<T>>& refs) {
    for (auto& r : refs) visitRef(name, r);
  }
  void visit(const char* name, std::vector<float>& values) {
    for (auto& v : values) visit(name, v);
  }
  void visit(const char* name, std::vector<int>& values) {
    for (auto& v : values) visit(name, v);
  }
  void visit(const char* name, std::vector<std::string>& values) {
    for (auto& v : values) visit(name, v);
  }
};

}  // namespace cf
