#include "platform/sdk/json_line.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace cf::sdk {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0 if it is not one
// (overlong forms, surrogates and values above U+10FFFF are not well formed).
std::size_t utf8Length(std::string_view s) {
  struct Form {
    unsigned char mask, lead;  // lead byte pattern
    std::size_t length;
    std::uint32_t smallest;  // anything below is an overlong form
  };
  static constexpr Form kForms[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

  const auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) return 1;
  const Form* form = nullptr;
  for (const Form& f : kForms)
    if ((b0 & f.mask) == f.lead) form = &f;
  if (!form || s.size() < form->length) return 0;
  const std::size_t n = form->length;
  const std::uint32_t min = form->smallest;
  std::uint32_t cp = b0 & ~form->mask & 0xFFu;  // the payload bits of the lead byte
  for (std::size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (!continuation(b)) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

void appendEscaped(std::string& out, unsigned char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    default: break;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u00";
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text[0]);
    if (c < 0x20 || c == '"' || c == '\\') {
      appendEscaped(out, c);
      text.remove_prefix(1);
      continue;
    }
    const std::size_t n = utf8Length(text);
    if (n == 0) {
      out += kReplacement;
      text.remove_prefix(1);
    } else {
      out += text.substr(0, n);
      text.remove_prefix(n);
    }
  }
  out += '"';
}

JsonLine::JsonLine(std::string_view event) {
  text_ = "{\"event\":";
  appendJsonString(text_, event);
}

void JsonLine::key(std::string_view key) {
  text_ += ',';
  appendJsonString(text_, key);
  text_ += ':';
}

JsonLine& JsonLine::add(std::string_view k, std::string_view value) {
  key(k);
  appendJsonString(text_, value);
  return *this;
}

JsonLine& JsonLine::add(std::string_view k, bool value) {
  key(k);
  text_ += value ? "true" : "false";
  return *this;
}

JsonLine& JsonLine::add(std::string_view k, int value) {
  key(k);
  text_ += std::to_string(value);
  return *this;
}

JsonLine& JsonLine::add(std::string_view k, double value) {
  key(k);
  if (!std::isfinite(value)) {
    text_ += "null";
    return *this;
  }
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  text_.append(buf, res.ptr);
  return *this;
}

}  // namespace cf::sdk
