// What a widget calls when something happens: bindings laid into the scene
// data (a behaviour, a method name registered in its MethodTable and an
// optional argument) followed by C++ listeners added at run time.
//
// Copying an event (template instances) copies the bindings, whose targets the
// scene remaps; listeners are not copied, since they capture the original.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/fields.h"

namespace cf::ui {

struct Binding {
  Ref<Behaviour> target;
  std::string method;
  // Passed as is. With none, a value-carrying event passes its value (a
  // slider's new value, an input field's text); methods without a parameter
  // ignore it.
  MethodArg arg;
};

// Calls one binding. A target that is gone is skipped quietly (false). A method
// the target does not register is a broken scene contract: it asserts in
// development and is reported on stderr otherwise (false).
bool invokeBinding(const Binding& binding, const MethodArg& eventValue = {});

// Lists bindings as "<name>[i].target", "<name>[i].method" and "<name>[i].arg".
void visitBindings(FieldVisitor& visitor, const char* name, std::vector<Binding>& bindings);

// An event with no argument or one (float, int or std::string).
template <class... A>
class UiEvent {
  static_assert(sizeof...(A) <= 1, "a UI event carries at most one value");

 public:
  using Listener = std::function<void(A...)>;

  UiEvent() = default;
  UiEvent(const UiEvent& other) : bindings(other.bindings) {}
  UiEvent& operator=(const UiEvent& other) {
    bindings = other.bindings;
    return *this;
  }

  std::vector<Binding> bindings;

  void bind(Behaviour& target, std::string method, MethodArg arg = {}) {
    bindings.push_back({Ref<Behaviour>(target), std::move(method), std::move(arg)});
  }
  // Returns an id for removeListener.
  int addListener(Listener fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
  }
  void removeListener(int id) { std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }); }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  // Bindings in order, then listeners in order. Bindings and listeners added
  // or removed meanwhile take effect from the next invoke.
  void invoke(A... value) const {
    MethodArg eventValue;
    if constexpr (sizeof...(A) == 1) eventValue = MethodArg(value...);
    const std::vector<Binding> bound = bindings;
    for (const Binding& b : bound) invokeBinding(b, eventValue);
    const std::vector<Entry> listeners = listeners_;
    for (const Entry& e : listeners) e.fn(value...);
  }

  void fields(FieldVisitor& visitor, const char* name) { visitBindings(visitor, name, bindings); }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace cf::ui
