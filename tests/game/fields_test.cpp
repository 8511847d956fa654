// Every game behaviour lists its public fields in `fields()`, written in its
// header right below the declarations; the scene dump and the handle remap of
// instancing walk that list. This reads the headers and fails when a field of
// a type the list can carry is declared but not listed, listed out of order,
// or listed under another name, so the two cannot drift apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace cf {
namespace {

namespace fs = std::filesystem;

// A declaration with several names gives one Member per name. The type is kept without spaces,
// because listable() matches it against patterns that contain none.
struct Member {
  std::string type, name;
};

struct Behaviour {
  std::string file, name;
  std::vector<Member> members;       // public data members, in declaration order
  std::vector<std::string> visited;  // roots of the visited expressions, in order
  std::vector<std::string> errors;
  bool declaredOnly = false;  // `fields()` declared in the header, defined elsewhere
};

std::string readAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Types FieldVisitor can carry (platform/core/fields.h).
bool listable(const std::string& type) {
  // regex_match has to cover the whole string, so a type that merely contains a known one is
  // refused. Extend the pattern when FieldVisitor learns a new type, or fields of that type can go
  // unlisted unnoticed.
  static const std::regex re(
      R"(bool|int|float|std::string|Vec3|Color|Ref<[\w:]+>|std::vector<Ref<[\w:]+>>|std::vector<(float|int|std::string)>)");
  return std::regex_match(type, re);
}

std::string trim(std::string s) {
  const auto b = s.find_first_not_of(" \t");
  const auto e = s.find_last_not_of(" \t");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// Without a dot, find gives npos and substr keeps the whole text: "timer" stays "timer", while
// "offset.x" becomes "offset".
std::string rootOf(const std::string& expression) { return expression.substr(0, expression.find('.')); }

// Public data members of a class body: the lines at brace depth 0 in public
// sections that end in ';' and declare no function.
std::vector<Member> publicMembers(const std::string& body, bool publicByDefault) {
  // Splits "Ref<GameObject> whip, whip2" into the type and the rest, which may hold several names.
  // A pointer or reference written against its type, as in "Transform* t", does not match and so
  // is left out.
  static const std::regex decl(R"(^([\w:]+(?:<[\w:<>, ]+>)?)\s+(.+)$)");
  std::vector<Member> out;
  bool isPublic = publicByDefault;
  int depth = 0;
  std::istringstream lines(body);
  for (std::string line; std::getline(lines, line);) {
    // The trailing comment has to go first, or a declaration with a remark behind it would not end
    // in ';' and would be missed.
    std::string code = trim(line.substr(0, line.find("//")));
    // depth is the value before this line. The first line of a function body is therefore still
    // examined at depth 0, and drops out because it ends in '{' or '}' and not in ';'.
    if (depth == 0) {
      if (code.starts_with("public:")) isPublic = true;
      else if (code.starts_with("private:") || code.starts_with("protected:")) isPublic = false;
      else if (isPublic && code.ends_with(";") && !code.starts_with("using ") && !code.starts_with("static ") &&
               !code.starts_with("friend ") && !code.starts_with("enum ") && !code.starts_with("struct ") &&
               !code.starts_with("class ")) {
        std::string d = code.substr(0, code.size() - 1);
        // Removing brace initialisers turns "Vec3 DOP{0}" into "Vec3 DOP", and keeps commas inside
        // the braces from being taken for further names.
        d = std::regex_replace(d, std::regex(R"(\{[^}]*\})"), "");
        // Cutting at '=' must come before the search for '(' below. Otherwise "offsets =
        // std::vector<float>(18, 0.0f)" would be taken for a function and dropped.
        d = trim(d.substr(0, d.find('=')));
        std::smatch m;
        if (d.find('(') == std::string::npos && std::regex_match(d, m, decl)) {
          std::string type = m[1];
          type.erase(std::remove(type.begin(), type.end(), ' '), type.end());
          std::stringstream names(m[2].str());
          for (std::string n; std::getline(names, n, ',');) out.push_back({type, trim(n)});
        }
      }
    }
    // Updated after the line is judged. Braces that open and close on one line cancel out, so an
    // initialiser leaves the depth alone.
    depth += static_cast<int>(std::count(line.begin(), line.end(), '{') - std::count(line.begin(), line.end(), '}'));
  }
  return out;
}

std::vector<Behaviour> gameBehaviours() {
  // The leading newline limits matches to types that start in the first column, so indented nested
  // types are not found. Excluding ';' before the brace passes over forward declarations.
  static const std::regex head(R"(\n(class|struct) (\w+)[^;{]*\{)");
  // Captures the listed name and the visited expression. The custom delimiter is needed because
  // the pattern itself contains )" and would end a plain raw string early.
  static const std::regex visit(R"re(v\.visit\("([\w.]+)",\s*([\w.]+)\))re");
  std::vector<Behaviour> out;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(CF_SOURCE_DIR) / "src")) {
    const fs::path& p = entry.path();
    if (p.extension() != ".h" || p.string().find("/platform/") != std::string::npos) continue;
    const std::string text = readAll(p);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), head); it != std::sregex_iterator(); ++it) {
      std::size_t i = it->position() + it->length(), j = i;
      // Walks to the matching brace and leaves j one past it, hence the length j - i - 1 below.
      // For "{ab}", i is 1, j ends at 4 and the body is the 2 characters "ab".
      for (int depth = 1; depth > 0 && j < text.size(); ++j) depth += (text[j] == '{') - (text[j] == '}');
      const std::string body = text.substr(i, j - i - 1);
      // Compared as exact text: a type whose body lacks this spelling is passed over, so the
      // signature has to be written this way to be checked.
      const std::string signature = "void fields(FieldVisitor& v) override";
      const auto at = body.find(signature);
      if (at == std::string::npos) continue;
      Behaviour b;
      b.file = fs::relative(p, CF_SOURCE_DIR).string();
      b.name = (*it)[2];
      b.members = publicMembers(body, (*it)[1] == "struct");
      b.declaredOnly = body.compare(at + signature.size(), 1, ";") == 0;
      std::string list = body.substr(at);
      // The list ends at the first closing brace indented by two spaces, the end of a multi-line
      // fields() body. Deeper braces inside it do not cut it short.
      list = list.substr(0, list.find("\n  }"));
      for (auto v = std::sregex_iterator(list.begin(), list.end(), visit); v != std::sregex_iterator(); ++v) {
        const std::string name = (*v)[1], expression = (*v)[2];
        if (rootOf(name) != rootOf(expression)) b.errors.push_back("\"" + name + "\" names " + expression);
        // Consecutive visits to parts of one member count once: "pos.x", "pos.y" give a single
        // "pos". Coming back to it after another field adds a second entry, which then fails the
        // order comparison.
        if (b.visited.empty() || b.visited.back() != rootOf(expression)) b.visited.push_back(rootOf(expression));
      }
      out.push_back(std::move(b));
    }
  }
  return out;
}

TEST(Fields, EveryGameBehaviourListsItsPublicFieldsInDeclarationOrder) {
  const auto behaviours = gameBehaviours();
  // With no headers found the loop below would check nothing and pass, so a minimum count is
  // demanded first.
  ASSERT_GT(behaviours.size(), 20u) << "the headers were not found under " << CF_SOURCE_DIR;
  for (const Behaviour& b : behaviours) {
    EXPECT_FALSE(b.declaredOnly) << b.file << " " << b.name << ": write fields() under the declarations";
    std::vector<std::string> expected;
    // A listable member is expected whether visited or not, so a forgotten one shows up. A member
    // of another type is expected only if fields() visits it, and then it must keep its place in
    // the order too.
    for (const Member& m : b.members)
      if (listable(m.type) || std::find(b.visited.begin(), b.visited.end(), m.name) != b.visited.end())
        expected.push_back(m.name);
    // Joined into one string each, so a failure prints both complete lists. A visited name that is
    // no public member appears only in got and fails as well.
    std::string want, got;
    for (auto& n : expected) want += n + " ";
    for (auto& n : b.visited) got += n + " ";
    EXPECT_EQ(got, want) << b.file << " " << b.name;
    for (const std::string& e : b.errors) ADD_FAILURE() << b.file << " " << b.name << ": " << e;
  }
}

TEST(Fields, TheReaderSeesMembersAndSkipsFunctionsAndPrivateState) {
  const std::string body = R"(
 public:
  void start() override;
  Ref<GameObject> whip, whip2;  // sounds
  float timer = 1e10f;
  Vec3 DOP{0};
  render::MaterialRef sky;
  std::vector<float> offsets = std::vector<float>(18, 0.0f);
  int count() const { return 1; }
 private:
  bool hidden_ = false;
)";
  std::string names;
  // Passing false treats the body as a class, so the members are found only because of the
  // "public:" label. MaterialRef is reported here too; leaving out unlistable types is the
  // caller's job.
  for (const Member& m : publicMembers(body, false)) names += m.type + " " + m.name + "; ";
  EXPECT_EQ(names,
            "Ref<GameObject> whip; Ref<GameObject> whip2; float timer; Vec3 DOP; render::MaterialRef sky; "
            "std::vector<float> offsets; ");
  EXPECT_TRUE(listable("std::vector<Ref<GameObject>>"));
  EXPECT_FALSE(listable("render::MaterialRef"));
}

}  // namespace
}  // namespace cf
