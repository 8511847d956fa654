/*
 * Checks a SQLite file that holds the prefs table, mends two kinds of damage in place and turns
 * rows into typed values. checkAndRepair runs the integrity check, sorts the reported lines,
 * deletes bad rows before it rebuilds the index, then checks again and reports through Health.
 * hasOurTable compares the table with a given definition, while loadAll and salvage share one row
 * reader and differ in whether the caller learns of an error. Nothing is remembered between calls,
 * and the caller keeps ownership of the connection.
 */
#include "platform/store/store_file.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace cf::store::file {
namespace {

// Every line a pragma check returns.
std::vector<std::string> checkLines(sqlite3* db, const char* pragma, int* rc) {
  std::vector<std::string> lines;
  sqlite3_stmt* stmt = nullptr;
  *rc = sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr);
  // A failed prepare leaves stmt null, so there is nothing to finalize here.
  if (*rc != SQLITE_OK) return lines;
  while ((*rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    lines.emplace_back(text ? text : "");
  }
  sqlite3_finalize(stmt);
  // A completed loop ends on SQLITE_DONE; folding it into SQLITE_OK gives callers one success
  // code. After any other code the lines read so far are still returned.
  if (*rc == SQLITE_DONE) *rc = SQLITE_OK;
  return lines;
}

// SQLite answers a sound database with exactly one row, "ok", so an empty result counts as a
// failure.
bool passed(const std::vector<std::string>& lines) { return lines.size() == 1 && lines[0] == "ok"; }

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The view points into memory owned by the statement: use it before the next step or finalize.
// NULL reads as empty.
std::string_view text(sqlite3_stmt* stmt, int column) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return t ? std::string_view(t) : std::string_view();
}

// Lower case and no spaces outside quoted text, so a table typed by hand in
// another case or layout reads as the same definition.
std::string canonicalSql(std::string_view sql) {
  std::string out;
  bool quoted = false;
  for (const char c : sql) {
    const auto u = static_cast<unsigned char>(c);
    // A doubled quote inside a literal flips the flag twice, so the text after it still counts as
    // quoted. "CHECK (type IN ('Int'))" becomes "check(typein('Int'))".
    if (c == '\'') quoted = !quoted;
    if (quoted || c == '\'') out.push_back(c);
    else if (!std::isspace(u)) out.push_back(static_cast<char>(std::tolower(u)));
  }
  return out;
}

// A row that breaks the table's CHECK or has no key: the table is sound, the row is not.
bool isRowProblem(const std::string& line) {
  // These are fragments of SQLite's own messages with the table name inside. If the table is
  // renamed they stop matching, and such lines then count as damage beyond repair.
  return contains(line, "CHECK constraint failed in prefs") || contains(line, "NULL value in prefs.");
}

bool isIndexProblem(const std::string& line) {
  return contains(line, "missing from index") || contains(line, "wrong # of entries in index") ||
         contains(line, "non-unique entry in UNIQUE index");
}

// The first line worth showing: quick_check opens with a heading that says nothing.
std::string firstProblem(const std::vector<std::string>& lines) {
  // rfind with position 0 is a prefix test. Only the first line of a multi-line message is kept,
  // and the fixed text covers a result with nothing but headings or empty lines.
  for (const std::string& l : lines)
    if (!l.empty() && l.rfind("***", 0) != 0) return printable(l.substr(0, l.find('\n')));
  return "integrity check failed";
}

// Uses the same condition as the DELETE in checkAndRepair and has to run before it, while the rows
// still exist. NOT INDEXED makes SQLite scan the table itself, since the index may be damaged too.
// The two conditions must change together, or the reported keys no longer match the deleted rows.
std::vector<std::string> badRowKeys(sqlite3* db) {
  std::vector<std::string> keys;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db,
                         "SELECT key FROM prefs NOT INDEXED WHERE key IS NULL OR type IS NULL OR "
                         "type NOT IN ('int','float')",
                         -1, &stmt, nullptr) != SQLITE_OK)
    return keys;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    keys.push_back(k ? printable(k, 40) : "(no key)");
  }
  sqlite3_finalize(stmt);
  return keys;
}

// One row as a value; false for a row this build cannot represent.
bool readRow(sqlite3_stmt* stmt, std::string* key, Value* out) {
  const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
  // The key is stored before the type and value are judged, so a caller can still name a row that
  // is refused.
  if (!k) return false;
  *key = k;
  if (!t) return false;
  const int storage = sqlite3_column_type(stmt, 2);
  if (std::strcmp(t, "int") == 0) {
    if (storage != SQLITE_INTEGER) return false;
    const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
    // Tested in 64 bits before the cast: 2147483647 passes, 2147483648 makes the row unreadable
    // instead of wrapping to a negative number.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
    *out = Value{ValueType::Int, static_cast<std::int32_t>(v), 0.0f};
    return true;
  }
  if (std::strcmp(t, "float") == 0) {
    // SQLite keeps NaN as NULL; NUMERIC affinity turns whole floats into integers.
    float f = std::numeric_limits<float>::quiet_NaN();
    if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) f = static_cast<float>(sqlite3_column_double(stmt, 2));
    else if (storage != SQLITE_NULL) return false;
    *out = Value{ValueType::Float, 0, f};
    return true;
  }
  return false;
}

// Steps `sql` (SELECT key, type, value ...) into `values`; the code of the first error, or SQLITE_OK.
int readRows(sqlite3* db, const char* sql, Values* values, std::vector<std::string>* skipped) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  std::string key;
  Value value;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    // Without the clear, a row with no key would be reported under the key of the row before it.
    key.clear();
    // A key met twice keeps the value read last.
    if (readRow(stmt, &key, &value)) (*values)[key] = value;
    else if (skipped) skipped->push_back(key.empty() ? "(no key)" : printable(key, 40));
  }
  sqlite3_finalize(stmt);
  // Rows read before an error stay in the map, which salvage depends on.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

bool exec(sqlite3* db, const char* sql, int* rc) {
  *rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return *rc == SQLITE_OK;
}

Health checkAndRepair(sqlite3* db) {
  Health h;
  std::vector<std::string> lines = checkLines(db, "PRAGMA integrity_check", &h.rc);
  if (h.rc != SQLITE_OK) {
    // The low byte of an extended result code is its primary code: 267 & 0xff = 11,
    // SQLITE_CORRUPT. Other failures, such as a locked file, say nothing about the content and
    // give Unusable.
    h.kind = (h.rc & 0xff) == SQLITE_CORRUPT || (h.rc & 0xff) == SQLITE_NOTADB ? Health::Kind::Damaged
                                                                                : Health::Kind::Unusable;
    h.problem = sqlite3_errmsg(db);
    return h;
  }
  if (passed(lines)) return h;
  h.kind = Health::Kind::Damaged;
  h.problem = firstProblem(lines);
  bool rows = false, index = false;
  // All lines are sorted before anything is written, so a single unrecognised one leaves the file
  // untouched.
  for (const std::string& l : lines) {
    if (isRowProblem(l)) rows = true;
    else if (isIndexProblem(l)) index = true;
    else if (l.rfind("***", 0) != 0) return h;  // damage no repair here can mend
  }
  // A repair that cannot write (a read-only or full file) leaves the file for
  // later: that says nothing about damage beyond what was found.
  auto repair = [&](const char* sql) {
    int rc = SQLITE_OK;
    if (exec(db, sql, &rc)) return true;
    const int primary = rc & 0xff;
    if (primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB) {
      h.kind = Health::Kind::Unusable;
      h.rc = rc;
      h.problem = sqlite3_errmsg(db);
    }
    return false;
  };
  // Rows go first, so that the index is rebuilt from the rows that stay.
  if (rows) {
    h.droppedKeys = badRowKeys(db);
    if (!repair("DELETE FROM prefs WHERE key IS NULL OR type IS NULL OR type NOT IN ('int','float')")) return h;
  }
  if (index) {
    if (!repair("REINDEX prefs")) return h;
    h.reindexed = true;
  }
  // Only a second clean check turns the verdict to Sound. If it fails or reports anything, kind
  // stays Damaged and problem keeps the text from the first check.
  lines = checkLines(db, "PRAGMA integrity_check", &h.rc);
  if (h.rc == SQLITE_OK && passed(lines)) {
    h.kind = Health::Kind::Sound;
    h.problem.clear();
  }
  return h;
}

// False has two meanings that rc tells apart: with SQLITE_OK the table is someone else's, with any
// other code the question could not be answered.
bool hasOurTable(sqlite3* db, const char* recordedSchema, int* rc) {
  sqlite3_stmt* stmt = nullptr;
  *rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs')", -1, &stmt, nullptr);
  if (*rc != SQLITE_OK) return false;
  int columns = 0, ours = 0;
  while ((*rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    ++columns;
    if (name && (!std::strcmp(name, "key") || !std::strcmp(name, "type") || !std::strcmp(name, "value"))) ++ours;
  }
  sqlite3_finalize(stmt);
  if (*rc != SQLITE_DONE) return false;
  *rc = SQLITE_OK;
  if (columns == 0) return true;
  // Extra columns pass this test but are caught below, where the whole definition is compared.
  if (ours != 3) return false;
  // Our definition (in any case or spacing) and its key index, nothing else.
  *rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master WHERE tbl_name = 'prefs' COLLATE NOCASE", -1,
                           &stmt, nullptr);
  if (*rc != SQLITE_OK) return false;
  bool foreign = false;
  while ((*rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const std::string_view type = text(stmt, 0), name = text(stmt, 1);
    // SQLite creates these indexes itself for PRIMARY KEY and UNIQUE constraints, so they come
    // with the table's definition. Any other index or trigger on the table makes it foreign.
    if (type == "index" && name.rfind("sqlite_autoindex_prefs_", 0) == 0) continue;
    if (type != "table" || canonicalSql(text(stmt, 2)) != canonicalSql(recordedSchema)) foreign = true;
  }
  sqlite3_finalize(stmt);
  if (*rc != SQLITE_DONE) return false;
  *rc = SQLITE_OK;
  return !foreign;
}

// On false, values may already hold the rows read before the error.
bool loadAll(sqlite3* db, Values* values, int* rc, std::vector<std::string>* skipped) {
  *rc = readRows(db, "SELECT key, type, value FROM prefs", values, skipped);
  return *rc == SQLITE_OK;
}

// The result code is dropped on purpose of the partial result: a failed scan and a complete one
// look the same to the caller.
Values salvage(sqlite3* db) {
  Values values;
  readRows(db, "SELECT key, type, value FROM prefs NOT INDEXED", &values, nullptr);
  return values;
}

std::string printable(std::string_view text, std::size_t max) {
  std::string out;
  for (unsigned char c : text.substr(0, max)) out.push_back(c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?');
  // The dots come on top of max: 45 bytes with a max of 40 give 43 characters.
  if (text.size() > max) out += "...";
  return out;
}

std::string listKeys(const std::vector<std::string>& keys) {
  constexpr std::size_t kShown = 5;
  std::string out;
  // Seven keys a to g give "a, b, c, d, e and 2 more"; an empty list gives an empty string.
  for (std::size_t i = 0; i < keys.size() && i < kShown; ++i) out += (i ? ", " : "") + keys[i];
  if (keys.size() > kShown) out += " and " + std::to_string(keys.size() - kShown) + " more";
  return out;
}

}  // namespace cf::store::file
