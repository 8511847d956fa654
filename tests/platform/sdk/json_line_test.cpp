/*
 * Checks the text JsonLine builds for one event: how strings are escaped and repaired, how numbers
 * are printed, and that keys keep the order of the calls. quoted() cuts one value out of a
 * finished line, so the string cases compare that value alone.
 */
#include "platform/sdk/json_line.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace cf::sdk {
namespace {

// The string as the events log writes it: the value of one key.
std::string quoted(std::string_view text) {
  const std::string line = JsonLine("e").add("s", text).str();
  const std::string head = R"({"event":"e","s":)";
  EXPECT_TRUE(line.starts_with(head) && line.ends_with("}")) << line;
  // Takes off the head and the closing brace, leaving the value with its own quotes.
  return line.substr(head.size(), line.size() - head.size() - 1);
}

TEST(JsonLine, StringsAreEscapedAndKeptValidUtf8) {
  struct Case {
    std::string_view in;
    const char* out;
  };
  // The explicit length 3 keeps the zero byte in the control-character case; a string_view made
  // from the bare literal would stop before it.
  const Case cases[] = {
      {"level 1", R"("level 1")"},
      {R"(say "hi" \ bye)", R"("say \"hi\" \\ bye")"},
      {"a\nb\tc\rd", R"("a\nb\tc\rd")"},
      {std::string_view("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")"},
      {"caf\xC3\xA9 \xF0\x9F\x8E\x89", "\"caf\xC3\xA9 \xF0\x9F\x8E\x89\""},  // é and a 4-byte emoji pass through
      {"\xFF", "\"\xEF\xBF\xBD\""},                       // not UTF-8 at all
      {"x\xC3", "\"x\xEF\xBF\xBD\""},                     // cut-off sequence
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},       // overlong '/'
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a lone surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(quoted(c.in), c.out);
}

TEST(JsonLine, BuildsOneObjectInTheOrderOfTheCalls) {
  EXPECT_EQ(JsonLine("game_finished").add("completed", true).add("score", 123).add("level", "1").str(),
            R"({"event":"game_finished","completed":true,"score":123,"level":"1"})");
  // A whole double prints without a fraction, and 0.1 prints short, not with its full binary
  // expansion.
  EXPECT_EQ(JsonLine("banner_displayed").add("height", 50.0).add("ratio", 0.1).str(),
            R"({"event":"banner_displayed","height":50,"ratio":0.1})");
  // JSON has no NaN, so null keeps the line parseable.
  EXPECT_EQ(JsonLine("x").add("nan", std::numeric_limits<double>::quiet_NaN()).add("neg", -7).str(),
            R"({"event":"x","nan":null,"neg":-7})");
}

}  // namespace
}  // namespace cf::sdk
