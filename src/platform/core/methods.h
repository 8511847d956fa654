// Methods a behaviour lets others call by name: timed calls ("MakeRagdoll")
// and button bindings laid into scene data.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace cf {

// The optional argument of a call by name, as a button binding may carry one.
using MethodArg = std::variant<std::monostate, int, float, std::string>;

template <class T>
class MethodTable {
 public:
  MethodTable& add(std::string name, void (T::*method)()) {
    entries_.push_back({std::move(name), [method](T& t, const MethodArg&) { (t.*method)(); }});
    return *this;
  }
  MethodTable& add(std::string name, void (T::*method)(int)) {
    entries_.push_back({std::move(name), [method](T& t, const MethodArg& a) { (t.*method)(asInt(a)); }});
    return *this;
  }
  MethodTable& add(std::string name, void (T::*method)(float)) {
    entries_.push_back({std::move(name), [method](T& t, const MethodArg& a) { (t.*method)(asFloat(a)); }});
    return *this;
  }
  MethodTable& add(std::string name, void (T::*method)(const std::string&)) {
    entries_.push_back({std::move(name), [method](T& t, const MethodArg& a) {
                          (t.*method)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string());
                        }});
    return *this;
  }
  // Any callable taking (T&, const MethodArg&), e.g. a lambda that starts a routine.
  MethodTable& add(std::string name, std::function<void(T&, const MethodArg&)> fn) {
    entries_.push_back({std::move(name), std::move(fn)});
    return *this;
  }

  bool call(T& target, std::string_view name, const MethodArg& arg) const {
    for (const auto& e : entries_)
      if (e.name == name) {
        e.fn(target, arg);
        return true;
      }
    return false;
  }
  bool has(std::string_view name) const {
    for (const auto& e : entries_)
      if (e.name == name) return true;
    return false;
  }

 private:
  static int asInt(const MethodArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    return 0;
  }
  static float asFloat(const MethodArg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return 0;
  }
  struct Entry {
    std::string name;
    std::function<void(T&, const MethodArg&)> fn;
  };
  std::vector<Entry> entries_;
};

}  // namespace cf
