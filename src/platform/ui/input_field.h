// A one-line text box. A press on it starts editing (the UI system gives it
// the keyboard); typed text and editing keys change it; Enter, a press
// elsewhere, or losing the keyboard ends the edit, Escape ends it after
// restoring the text it had when editing began. Every change of the text runs
// onValueChanged, the end of an edit onEndEdit, each with the text.
//
// The content type filters what can be typed or set: integer (digits, a
// leading minus), decimal (also one point) or standard (anything but control
// characters). The text shows in `textComponent`; `placeholder` shows while it
// is empty.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/ui/binding.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/text.h"

namespace cf::ui {

enum class ContentType { Standard, IntegerNumber, DecimalNumber };

// Editing keys, as the window reports them.
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape };

class InputField : public ComponentOf<InputField>, public PointerHandler, public LayoutHook {
 public:
  InputField() = default;
  InputField(const InputField& other);

  const std::string& text() const { return text_; }
  // Filtered by the content type and cut to the limit.
  void setText(std::string_view text) { set(text, true); }
  void setTextWithoutNotify(std::string_view text) { set(text, false); }

  ContentType contentType() const { return contentType_; }
  void setContentType(ContentType type);
  // Most code points the text may hold; 0 means no limit.
  int characterLimit() const { return limit_; }
  void setCharacterLimit(int limit);
  bool interactable() const { return interactable_; }
  void setInteractable(bool on);

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;

  bool isFocused() const { return focused_; }
  // Caret before code point `caretPosition()`, 0 to the length.
  int caretPosition() const { return caret_; }

  // Editing, driven by the UI system.
  void beginEdit();
  void endEdit();
  // Stops editing without reporting anything (the scene is going away).
  void abandonEdit() { focused_ = false; }
  void typeText(std::string_view utf8);
  void pressKey(EditKey key);

  void onLayout() override;
  void onDisable() override;
  void fields(FieldVisitor& visitor) override;

 private:
  void set(std::string_view text, bool notify);
  // `text` with the characters this field refuses removed, cut to the limit.
  std::u32string filtered(std::u32string_view text) const;
  bool accepts(const std::u32string& text, int at, char32_t c) const;
  void changed(std::u32string text, int caret);
  void show();

  std::string text_;
  ContentType contentType_ = ContentType::Standard;
  int limit_ = 0;
  bool interactable_ = true;
  bool focused_ = false;
  int caret_ = 0;
  std::string original_;  // the text when the edit began
};

}  // namespace cf::ui
