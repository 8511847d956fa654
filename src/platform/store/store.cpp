#include "platform/store/store.h"

#include <sqlite3.h>

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/store/move_aside.h"

namespace cf::store {

struct Database {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;

  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database() {
    sqlite3_finalize(upsert);
    sqlite3_close(db);
  }
};

namespace {

using Values = std::map<std::string, Value, std::less<>>;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY, type TEXT CHECK (type IN ('int','float')), value NUMERIC)";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr int kOpenBusyTimeoutMs = 1000;  // at start-up another process may be finishing a write
constexpr int kFrameBusyTimeoutMs = 50;   // a frame must not stall long on a lock
constexpr std::chrono::seconds kRetryDelay{1};

// What to do when a file cannot be used.
enum class Verdict {
  Ok,
  Broken,   // not a database, corrupt, or not our table: move it aside
  Blocked,  // locked, full, out of memory: leave the file alone, run from memory
};

struct Attempt {
  std::unique_ptr<Database> db;
  Verdict verdict = Verdict::Ok;
  std::string reason;
};

Verdict verdictFor(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
      return Verdict::Blocked;
    default:
      return Verdict::Broken;
  }
}

Attempt failed(int rc, sqlite3* db) {
  Attempt a;
  a.verdict = verdictFor(rc);
  a.reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return a;
}

bool exec(sqlite3* db, const char* sql, int* rc) {
  *rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return *rc == SQLITE_OK;
}

// Keeps stderr to one line: quick_check reports a line per damaged page, after a
// "*** in database main ***" heading that says nothing.
std::string firstLine(std::string_view text) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = text.find('\n', start);
    const std::string_view line = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
    if (nl == std::string_view::npos || line.rfind("***", 0) != 0) return std::string(line);
    start = nl + 1;
  }
}

// The first row of "PRAGMA quick_check" is "ok" for a sound file.
bool quickCheck(sqlite3* db, int* rc, std::string* problem) {
  sqlite3_stmt* stmt = nullptr;
  *rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (*rc != SQLITE_OK) return false;
  *rc = sqlite3_step(stmt);
  bool ok = false;
  if (*rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    ok = text && std::strcmp(text, "ok") == 0;
    if (!ok) *problem = text ? firstLine(text) : "quick_check failed";
    *rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return ok && *rc == SQLITE_OK;
}

// Reads one row into `out`; rows this build cannot represent are skipped (they
// stay in the file until the game writes the key again).
bool readRow(sqlite3_stmt* stmt, std::string* key, Value* out) {
  const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
  if (!k || !t) return false;
  const int storage = sqlite3_column_type(stmt, 2);
  *key = k;
  if (std::strcmp(t, "int") == 0) {
    if (storage != SQLITE_INTEGER) return false;
    const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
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

bool loadAll(sqlite3* db, Values* values, int* rc, int* skipped) {
  sqlite3_stmt* stmt = nullptr;
  *rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
  if (*rc != SQLITE_OK) return false;
  std::string key;
  Value value;
  while ((*rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (readRow(stmt, &key, &value)) (*values)[key] = value;
    else ++*skipped;
  }
  sqlite3_finalize(stmt);
  if (*rc != SQLITE_DONE) return false;
  *rc = SQLITE_OK;
  return true;
}

// Opens and checks one database, loading its rows into `values`.
// Steps: 1 open, 2 WAL + NORMAL (the first read of the file: a non-database fails
// here), 3 quick_check, 4 make the table, 5 load, 6 prepare the write statement.
Attempt tryOpen(const std::string& name, Values* values) {
  auto db = std::make_unique<Database>();
  int rc = sqlite3_open_v2(name.c_str(), &db->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return failed(rc, db->db);
  // Until the file is proven sound, closing must not checkpoint or delete its WAL:
  // a broken database is moved aside together with its WAL, untouched.
  sqlite3_db_config(db->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db->db, kOpenBusyTimeoutMs);
  if (!exec(db->db, "PRAGMA journal_mode=WAL", &rc)) return failed(rc, db->db);
  if (!exec(db->db, "PRAGMA synchronous=NORMAL", &rc)) return failed(rc, db->db);
  std::string problem;
  if (!quickCheck(db->db, &rc, &problem)) {
    Attempt a = failed(rc == SQLITE_OK ? SQLITE_CORRUPT : rc, db->db);
    if (!problem.empty()) a.reason = problem;
    return a;
  }
  if (!exec(db->db, kSchema, &rc)) return failed(rc, db->db);
  int skipped = 0;
  if (!loadAll(db->db, values, &rc, &skipped)) return failed(rc, db->db);
  if (skipped > 0)
    std::fprintf(stderr, "chainfling: progress store %s: ignored %d unreadable entries\n", name.c_str(), skipped);
  rc = sqlite3_prepare_v3(db->db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &db->upsert, nullptr);
  if (rc != SQLITE_OK) return failed(rc, db->db);
  sqlite3_db_config(db->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_busy_timeout(db->db, kFrameBusyTimeoutMs);
  Attempt a;
  a.db = std::move(db);
  return a;
}

bool isRegularFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

std::uintmax_t sizeOf(const std::filesystem::path& p) {
  std::error_code ec;
  const auto n = std::filesystem::file_size(p, ec);
  return ec ? 0 : n;
}

// SQLite deletes the WAL of an empty database file when it opens it. A WAL-mode
// store always has its first page in the main file, so an empty file beside a
// non-empty WAL is damage, and the WAL may hold the only copy of the progress.
bool emptyFileWithWal(const std::filesystem::path& db) {
  const std::filesystem::path wal = db.string() + "-wal";
  return isRegularFile(db) && sizeOf(db) == 0 && isRegularFile(wal) && sizeOf(wal) > 0;
}

bool sameValue(const Value& a, const Value& b) {
  if (a.type != b.type) return false;
  if (a.type == ValueType::Int) return a.i == b.i;
  return std::memcmp(&a.f, &b.f, sizeof(float)) == 0;  // bitwise, so NaN and -0 compare sanely
}

bool bindRow(sqlite3_stmt* stmt, const std::string& key, const Value& v) {
  sqlite3_reset(stmt);
  int rc = sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  rc |= sqlite3_bind_text(stmt, 2, v.type == ValueType::Int ? "int" : "float", -1, SQLITE_STATIC);
  if (v.type == ValueType::Int) rc |= sqlite3_bind_int(stmt, 3, v.i);
  else if (std::isnan(v.f)) rc |= sqlite3_bind_null(stmt, 3);
  else rc |= sqlite3_bind_double(stmt, 3, static_cast<double>(v.f));
  return rc == SQLITE_OK;
}

}  // namespace

Store::Store(std::unique_ptr<Database> db, std::filesystem::path path, bool persistent)
    : db_(std::move(db)), path_(std::move(path)), persistent_(persistent) {}

Store::Store(Store&&) noexcept = default;
Store& Store::operator=(Store&& other) noexcept {
  if (this != &other) {
    commit(true);
    db_ = std::move(other.db_);
    path_ = std::move(other.path_);
    persistent_ = other.persistent_;
    commitFailing_ = other.commitFailing_;
    retryAfter_ = other.retryAfter_;
    commits_ = other.commits_;
    values_ = std::move(other.values_);
    dirty_ = std::move(other.dirty_);
  }
  return *this;
}

Store::~Store() { commit(true); }

Store Store::open(const std::filesystem::path& path) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

  Values values;
  Attempt first;
  if (emptyFileWithWal(path)) {
    first.verdict = Verdict::Broken;
    first.reason = "empty database file beside its WAL";
  } else {
    first = tryOpen(path.string(), &values);
  }
  if (first.db) {
    Store s(std::move(first.db), path, true);
    s.values_ = std::move(values);
    return s;
  }

  std::string what = "progress store " + path.string() + " cannot be used (" + first.reason + ")";
  if (first.verdict == Verdict::Broken && isRegularFile(path)) {
    if (auto aside = moveAside(path)) {
      values.clear();
      Attempt fresh = tryOpen(path.string(), &values);
      if (fresh.db) {
        std::fprintf(stderr, "chainfling: %s; moved it to %s and started a fresh store\n", what.c_str(),
                     aside->string().c_str());
        Store s(std::move(fresh.db), path, true);
        s.values_ = std::move(values);
        return s;
      }
      what += "; moved it to " + aside->string() + " but a fresh file failed too (" + fresh.reason + ")";
    } else {
      what += "; it could not be moved aside";
    }
  }
  std::fprintf(stderr, "chainfling: %s; progress is kept in memory for this run only\n", what.c_str());
  Store s = inMemory();
  s.path_.clear();
  return s;
}

Store Store::inMemory() {
  Values values;
  Attempt a = tryOpen(":memory:", &values);
  assert(a.db && "an in-memory SQLite database must always open");
  if (!a.db) std::fprintf(stderr, "chainfling: in-memory progress store failed (%s)\n", a.reason.c_str());
  return Store(std::move(a.db), {}, false);
}

std::int32_t Store::getInt(std::string_view key, std::int32_t def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.type == ValueType::Int ? it->second.i : def;
}

float Store::getFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.type == ValueType::Float ? it->second.f : def;
}

std::optional<std::int32_t> Store::findInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.type != ValueType::Int) return std::nullopt;
  return it->second.i;
}

std::optional<float> Store::findFloat(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.type != ValueType::Float) return std::nullopt;
  return it->second.f;
}

bool Store::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Store::setInt(std::string_view key, std::int32_t value) { write(key, Value{ValueType::Int, value, 0.0f}); }

void Store::setFloat(std::string_view key, float value) {
  assert(!std::isnan(value) && "NaN written to the progress store");
  write(key, Value{ValueType::Float, 0, value});
}

void Store::write(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end() && sameValue(it->second, value)) return;
  if (it == values_.end()) values_.emplace(std::string(key), value);
  else it->second = value;
  dirty_.insert_or_assign(std::string(key), value);
}

void Store::endFrame() { commit(false); }
void Store::flush() { commit(true); }
void Store::suspend() { commit(true); }

// One transaction for everything written since the last commit. On failure the
// writes stay pending and are tried again at the next commit.
void Store::commit(bool force) {
  if (dirty_.empty() || !db_ || !db_->db) return;
  if (commitFailing_ && !force && std::chrono::steady_clock::now() < retryAfter_) return;
  sqlite3* db = db_->db;
  int rc = SQLITE_OK;
  bool ok = exec(db, "BEGIN IMMEDIATE", &rc);
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
    ok = bindRow(db_->upsert, it->first, it->second);
    if (ok) ok = (rc = sqlite3_step(db_->upsert)) == SQLITE_DONE;
  }
  sqlite3_reset(db_->upsert);
  sqlite3_clear_bindings(db_->upsert);
  if (ok) ok = exec(db, "COMMIT", &rc);
  if (!ok) {
    const std::string reason = sqlite3_errmsg(db);
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!commitFailing_)
      std::fprintf(stderr, "chainfling: saving progress to %s failed (%s); will retry\n", path_.string().c_str(),
                   reason.c_str());
    commitFailing_ = true;
    retryAfter_ = std::chrono::steady_clock::now() + kRetryDelay;
    return;
  }
  if (commitFailing_) std::fprintf(stderr, "chainfling: saving progress to %s works again\n", path_.string().c_str());
  commitFailing_ = false;
  dirty_.clear();
  ++commits_;
}

}  // namespace cf::store
