// Minimal JSON text writer for logs and the scene dump.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cf {

// JSON string literal of `text`, quotes included, with control characters escaped.
std::string jsonQuote(std::string_view text);
// Shortest text that reads back as the same float; non-finite values become null.
std::string jsonNumber(double value);

class JsonWriter {
 public:
  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  JsonWriter& key(std::string_view name);
  JsonWriter& value(std::string_view text);
  JsonWriter& value(const char* text) { return value(std::string_view(text)); }
  JsonWriter& value(double number);
  JsonWriter& value(int number);
  JsonWriter& value(bool flag);
  JsonWriter& null();
  const std::string& str() const { return out_; }

 private:
  void separate();
  std::string out_;
  std::vector<bool> first_;  // per open container: nothing written yet
  bool afterKey_ = false;
};

}  // namespace cf
