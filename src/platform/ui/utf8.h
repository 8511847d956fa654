// UTF-8 to code points and back, for text layout and text editing.
#pragma once

#include <string>
#include <string_view>

namespace cf::ui {

// Invalid or truncated sequences become U+FFFD, one per bad byte.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
void appendUtf8(std::string& out, char32_t codepoint);

}  // namespace cf::ui
