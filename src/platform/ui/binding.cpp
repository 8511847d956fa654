/*
 * Calls scene-data bindings by method name and lists their fields for a visitor.
 */
#include "platform/ui/binding.h"

#include <cassert>
#include <cstdio>

namespace cf::ui {

bool invokeBinding(const Binding& binding, const MethodArg& eventValue) {
  Behaviour* target = binding.target.get();
  if (!target) return false;
  // The binding's own argument wins: an event value of 0.4 reaches a binding that holds 2 as 2,
  // and only one without an argument gets 0.4.
  const MethodArg& arg = std::holds_alternative<std::monostate>(binding.arg) ? eventValue : binding.arg;
  if (target->call(binding.method, arg)) return true;
  // Printed before the assert, so the names are seen even when that aborts.
  std::fprintf(stderr, "ui binding: %s on \"%s\" has no method \"%s\"\n", target->typeName().c_str(),
               target->hasOwner() ? target->name().c_str() : "?", binding.method.c_str());
  assert(false && "UI binding to a method that is not registered");
  return false;
}

void visitBindings(FieldVisitor& visitor, const char* name, std::vector<Binding>& bindings) {
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    Binding& b = bindings[i];
    const std::string prefix = std::string(name) + "[" + std::to_string(i) + "].";
    visitor.visit((prefix + "target").c_str(), b.target);
    visitor.visit((prefix + "method").c_str(), b.method);
    const std::string argName = prefix + "arg";
    // The type held now fixes the type visited, so a visitor can change the value but not its
    // type, and an empty arg is not listed.
    if (auto* v = std::get_if<int>(&b.arg)) visitor.visit(argName.c_str(), *v);
    else if (auto* f = std::get_if<float>(&b.arg)) visitor.visit(argName.c_str(), *f);
    else if (auto* s = std::get_if<std::string>(&b.arg)) visitor.visit(argName.c_str(), *s);
  }
}

}  // namespace cf::ui
