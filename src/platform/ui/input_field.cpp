/*
 * Edits a UTF-8 string by decoding it to code points, so the caret and the limit count code points
 * and not bytes. Text set by code goes through set(), which filters it whole; typing and keys
 * build a new string and hand it to changed(). Both store the text, refresh the widgets with
 * show() and then run onValueChanged, and both stay silent when the text is the same. Typing and
 * keys work only between beginEdit() and the end of the edit.
 */
#include "platform/ui/input_field.h"

#include <algorithm>
#include <array>

#include "platform/ui/enum_fields.h"
#include "platform/ui/utf8.h"

namespace cf::ui {

namespace {

constexpr std::array<std::string_view, 3> kTypeNames = {"standard", "integer", "decimal"};

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace

// Focus, caret and the saved original text are left at their defaults, so a copy made during an
// edit is not itself being edited.
InputField::InputField(const InputField& other)
    : ComponentOf(other),
      textComponent(other.textComponent),
      placeholder(other.placeholder),
      onValueChanged(other.onValueChanged),
      onEndEdit(other.onEndEdit),
      text_(other.text_),
      contentType_(other.contentType_),
      limit_(other.limit_),
      interactable_(other.interactable_) {}

bool InputField::accepts(const std::u32string& text, int at, char32_t c) const {
  switch (contentType_) {
    case ContentType::Standard:
      return c >= 0x20 && c != 0x7F;
    case ContentType::IntegerNumber:
    case ContentType::DecimalNumber: {
      // Nothing may go in front of a leading minus: with "-5" and the caret at 0, a typed 7 is
      // refused, while at 1 it gives "-75".
      if (isDigit(c)) return !(at == 0 && !text.empty() && text[0] == U'-');
      if (c == U'-') return at == 0 && (text.empty() || text[0] != U'-');
      if (c == U'.' && contentType_ == ContentType::DecimalNumber)
        return text.find(U'.') == std::u32string::npos && !(at == 0 && !text.empty() && text[0] == U'-');
      return false;
    }
  }
  return false;
}

// Each character is judged against what has been kept so far, as if typed at the end. For an
// integer field "1-2.5" becomes "125".
std::u32string InputField::filtered(std::u32string_view text) const {
  std::u32string out;
  for (char32_t c : text) {
    if (limit_ > 0 && static_cast<int>(out.size()) >= limit_) break;
    if (accepts(out, static_cast<int>(out.size()), c)) out.push_back(c);
  }
  return out;
}

void InputField::set(std::string_view text, bool notify) {
  const std::u32string next = filtered(decodeUtf8(text));
  std::string encoded = encodeUtf8(next);
  caret_ = std::min(caret_, static_cast<int>(next.size()));
  // While editing, new text puts the caret at its end; otherwise the old caret is only cut to the
  // new length.
  if (focused_) caret_ = static_cast<int>(next.size());
  if (encoded == text_) return;
  text_ = std::move(encoded);
  show();
  if (notify) onValueChanged.invoke(text_);
}

void InputField::changed(std::u32string text, int caret) {
  // Set before the comparison and before the event, so listeners see the caret that goes with the
  // new text.
  caret_ = std::clamp(caret, 0, static_cast<int>(text.size()));
  std::string encoded = encodeUtf8(text);
  if (encoded == text_) return;
  text_ = std::move(encoded);
  show();
  onValueChanged.invoke(text_);
}

void InputField::setContentType(ContentType type) {
  contentType_ = type;
  // Runs the present text through the new filter; onValueChanged follows if that removes
  // something.
  setText(std::string(text_));
}

void InputField::setCharacterLimit(int limit) {
  limit_ = std::max(limit, 0);
  setText(std::string(text_));
}

void InputField::setInteractable(bool on) {
  interactable_ = on;
  if (!on && focused_) endEdit();
}

void InputField::beginEdit() {
  if (focused_ || !interactable_) return;
  focused_ = true;
  original_ = text_;
  caret_ = static_cast<int>(decodeUtf8(text_).size());
}

void InputField::endEdit() {
  if (!focused_) return;
  // Cleared before the event, so a listener that disables the field or calls endEdit() does not
  // report the end twice.
  focused_ = false;
  onEndEdit.invoke(text_);
}

void InputField::typeText(std::string_view utf8) {
  if (!focused_) return;
  std::u32string text = decodeUtf8(text_);
  int caret = std::min(caret_, static_cast<int>(text.size()));
  for (char32_t c : decodeUtf8(utf8)) {
    if (limit_ > 0 && static_cast<int>(text.size()) >= limit_) break;
    if (!accepts(text, caret, c)) continue;
    text.insert(text.begin() + caret, c);
    ++caret;
  }
  // One call for the whole input, so a pasted word runs onValueChanged once and not once per
  // letter.
  changed(std::move(text), caret);
}

void InputField::pressKey(EditKey key) {
  if (!focused_) return;
  std::u32string text = decodeUtf8(text_);
  const int length = static_cast<int>(text.size());
  int caret = std::min(caret_, length);
  switch (key) {
    case EditKey::Backspace:
      if (caret > 0) {
        // With "abc" and the caret at 2, index 1 goes, leaving "ac" and the caret at 1.
        text.erase(text.begin() + caret - 1);
        changed(std::move(text), caret - 1);
      }
      return;
    case EditKey::Delete:
      if (caret < length) {
        text.erase(text.begin() + caret);
        changed(std::move(text), caret);
      }
      return;
    case EditKey::Left: caret_ = std::max(caret - 1, 0); return;
    case EditKey::Right: caret_ = std::min(caret + 1, length); return;
    case EditKey::Home: caret_ = 0; return;
    case EditKey::End: caret_ = length; return;
    case EditKey::Enter: endEdit(); return;
    case EditKey::Escape:
      // Restoring comes first, so onEndEdit receives the original text; onValueChanged runs before
      // it if the edit had changed anything.
      changed(decodeUtf8(original_), static_cast<int>(decodeUtf8(original_).size()));
      endEdit();
      return;
  }
}

void InputField::show() {
  if (Text* t = textComponent.get()) t->setText(text_);
  if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

// Repeats the text at layout, so a text component or placeholder assigned after the last change
// catches up.
void InputField::onLayout() { show(); }

void InputField::onDisable() { endEdit(); }

void InputField::fields(FieldVisitor& visitor) {
  // Visitors get a copy, so text they write is not stored directly. It goes through setText() at
  // the end, when the content type and limit it must obey have been visited.
  std::string text = text_;
  visitor.visit("text", text);
  visitEnum(visitor, "contentType", contentType_, kTypeNames);
  visitor.visit("characterLimit", limit_);
  visitor.visit("interactable", interactable_);
  visitor.visit("textComponent", textComponent);
  visitor.visit("placeholder", placeholder);
  onValueChanged.fields(visitor, "onValueChanged");
  onEndEdit.fields(visitor, "onEndEdit");
  if (text != text_) setText(text);
}

}  // namespace cf::ui
