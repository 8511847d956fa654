#include "platform/store/store.h"

#include <sqlite3.h>

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/store/move_aside.h"
#include "platform/store/store_file.h"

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

// What to do with a file, once opened and checked.
enum class Verdict {
  Ok,
  Broken,   // proven damaged or not ours: move it aside
  Passing,  // cannot be used now (locked, full, read-only, no descriptors): leave it alone
};

struct Opened {
  std::unique_ptr<Database> db;
  Verdict verdict = Verdict::Ok;
  std::string reason;
  Values values;    // the rows, when Ok
  Values salvaged;  // what a broken file still held
  std::vector<std::string> notes;  // repairs made and rows skipped, for one line on stderr
};

namespace {

using file::exec;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY, type TEXT CHECK (type IN ('int','float')), value NUMERIC)";
// kSchema as SQLite records it in the file ("IF NOT EXISTS" is not kept).
constexpr const char* kRecordedSchema =
    "CREATE TABLE prefs ("
    "key TEXT PRIMARY KEY, type TEXT CHECK (type IN ('int','float')), value NUMERIC)";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr int kOpenBusyTimeoutMs = 1000;  // at start-up another process may be finishing a write
constexpr int kFrameBusyTimeoutMs = 50;   // a frame must not stall long on a lock
constexpr std::chrono::seconds kRetryDelay{1};
constexpr std::chrono::seconds kAttachDelay{2};

void say(const std::string& line) { std::fprintf(stderr, "chainfling: %s\n", line.c_str()); }

// Only a file SQLite itself calls damaged is: every other failure passes.
Verdict verdictFor(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Verdict::Broken : Verdict::Passing;
}

// SQLite's words, and the system's when it has them ("unable to open database
// file: Too many open files").
std::string describe(int rc, sqlite3* db) {
  if (!db) return sqlite3_errstr(rc);
  std::string text = sqlite3_errmsg(db);
  if (const int e = sqlite3_system_errno(db); e != 0) text += std::string(": ") + std::strerror(e);
  return text;
}

Opened failed(int rc, sqlite3* db, std::string reason = {}) {
  Opened o;
  o.verdict = verdictFor(rc);
  o.reason = !reason.empty() ? std::move(reason) : describe(rc, db);
  return o;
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

bool inWalMode(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  bool wal = false;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
    wal = std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal") == 0;
  sqlite3_finalize(stmt);
  return wal;
}

std::string noteFor(const file::Health& h) {
  std::string note;
  if (!h.droppedKeys.empty())
    note = "dropped " + std::to_string(h.droppedKeys.size()) + " entries of no known type (" +
           file::listKeys(h.droppedKeys) + ")";
  if (h.reindexed) note += std::string(note.empty() ? "" : ", ") + "rebuilt its key index";
  return note;
}

// Opens and checks one database, loading its rows.
// 1. Open; 2. WAL + NORMAL (the first read of the file: a non-database fails
// here); 3. check, repairing rows and index in place; 4. the table is ours, or
// made; 5. load; 6. prepare the write statement.
Opened openFile(const std::string& name) {
  if (emptyFileWithWal(name)) return failed(SQLITE_CORRUPT, nullptr, "empty database file beside its WAL");
  const bool fresh = sizeOf(name) == 0;  // new, or empty: nothing in it to keep
  auto db = std::make_unique<Database>();
  int rc = sqlite3_open_v2(name.c_str(), &db->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return failed(rc, db->db);
  // Until the file is proven sound, closing must not checkpoint or delete its WAL:
  // a broken database is moved aside together with its WAL, untouched.
  sqlite3_db_config(db->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db->db, kOpenBusyTimeoutMs);
  // A fresh file's first page (which turns WAL on) needs no rollback journal on
  // disk: there is nothing to roll back to. One wait for the disk instead of
  // four on a first start; the page itself is still synced before the WAL is used.
  if (fresh && !(exec(db->db, "PRAGMA synchronous=NORMAL", &rc) && exec(db->db, "PRAGMA journal_mode=MEMORY", &rc)))
    return failed(rc, db->db);
  if (!exec(db->db, "PRAGMA journal_mode=WAL", &rc)) return failed(rc, db->db);
  // Where WAL cannot be had, later writes need their journal on disk again.
  if (fresh && name != ":memory:" && !inWalMode(db->db) && !exec(db->db, "PRAGMA journal_mode=DELETE", &rc))
    return failed(rc, db->db);
  if (!exec(db->db, "PRAGMA synchronous=NORMAL", &rc)) return failed(rc, db->db);
  if (sqlite3_db_readonly(db->db, "main") == 1) return failed(SQLITE_READONLY, db->db, "the file is read-only");
  const file::Health health = file::checkAndRepair(db->db);
  if (health.kind == file::Health::Kind::Unusable) return failed(health.rc, db->db, health.problem);
  if (health.kind == file::Health::Kind::Damaged) {
    Opened o = failed(SQLITE_CORRUPT, db->db, health.problem);
    o.salvaged = file::salvage(db->db);
    return o;
  }
  Opened o;
  if (const std::string note = noteFor(health); !note.empty()) o.notes.push_back(note);
  if (!file::hasOurTable(db->db, kRecordedSchema, &rc)) {
    if (rc != SQLITE_OK) return failed(rc, db->db);
    Opened o = failed(SQLITE_NOTADB, db->db, "its prefs table is not this game's");
    o.salvaged = file::salvage(db->db);  // our columns under other rules still hold our rows
    return o;
  }
  if (!exec(db->db, kSchema, &rc)) return failed(rc, db->db);
  std::vector<std::string> skipped;
  if (!file::loadAll(db->db, &o.values, &rc, &skipped)) return failed(rc, db->db);
  if (!skipped.empty())
    o.notes.push_back("ignored " + std::to_string(skipped.size()) + " unreadable entries (" + file::listKeys(skipped) +
                      ")");
  rc = sqlite3_prepare_v3(db->db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &db->upsert, nullptr);
  if (rc != SQLITE_OK) return failed(rc, db->db);
  sqlite3_db_config(db->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_busy_timeout(db->db, kFrameBusyTimeoutMs);
  o.db = std::move(db);
  return o;
}

// The file's values, read without writing anything, for a run that cannot use
// the file; nothing when even that fails.
std::optional<Values> readOnlyCopyOf(const std::string& name, int flags) {
  Database db;
  if (sqlite3_open_v2(name.c_str(), &db.db, SQLITE_OPEN_READONLY | flags, nullptr) != SQLITE_OK) return std::nullopt;
  sqlite3_db_config(db.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db.db, kOpenBusyTimeoutMs);
  int rc = SQLITE_OK;
  if (file::checkAndRepair(db.db).kind != file::Health::Kind::Sound || !file::hasOurTable(db.db, kRecordedSchema, &rc)) return std::nullopt;
  Values values;
  std::vector<std::string> skipped;
  if (!file::loadAll(db.db, &values, &rc, &skipped) && rc != SQLITE_ERROR) return std::nullopt;  // no table: empty
  return values;
}

// "file:" URI of a path, with the characters a URI gives meaning escaped.
std::string fileUri(const std::filesystem::path& path) {
  std::string uri = "file:";
  for (char c : std::filesystem::absolute(path).string()) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  return uri;
}

std::optional<Values> readOnlyCopy(const std::filesystem::path& path) {
  if (!isRegularFile(path) || emptyFileWithWal(path)) return std::nullopt;
  if (auto values = readOnlyCopyOf(path.string(), 0)) return values;
  // Reading a WAL database needs its shared-memory file, which a full disk or a
  // read-only folder may not give. The main file alone still holds everything
  // up to the last checkpoint (all of it after a clean exit): better than a
  // fresh start, and the run saves nothing from it.
  return readOnlyCopyOf(fileUri(path) + "?immutable=1", SQLITE_OPEN_URI);
}

bool sameValue(const Value& a, const Value& b) {
  if (a.type != b.type) return false;
  if (a.type == ValueType::Int) return a.i == b.i;
  return std::memcmp(&a.f, &b.f, sizeof(float)) == 0;  // bitwise, so NaN and -0 compare sanely
}

bool sameValues(const Values& a, const Values& b) {
  if (a.size() != b.size()) return false;
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
    if (ia->first != ib->first || !sameValue(ia->second, ib->second)) return false;
  return true;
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

Store::Store(std::unique_ptr<Database> db, std::filesystem::path path) : db_(std::move(db)), path_(std::move(path)) {}

Store::Store(Store&& other) noexcept { *this = std::move(other); }

// The moved-from store is left with nothing to save and nothing to retry.
Store& Store::operator=(Store&& other) noexcept {
  if (this != &other) {
    commit(true);
    reportUnsaved();
    db_ = std::move(other.db_);
    path_ = std::move(other.path_);
    lock_ = std::move(other.lock_);
    commitFailing_ = other.commitFailing_;
    retryAfter_ = other.retryAfter_;
    commits_ = other.commits_;
    values_ = std::move(other.values_);
    dirty_ = std::move(other.dirty_);
    unsaved_ = std::move(other.unsaved_);
    retryAttach_ = other.retryAttach_;
    attachAfter_ = other.attachAfter_;
    baseline_ = std::move(other.baseline_);
    other.dirty_.clear();
    other.path_.clear();
    other.retryAttach_ = false;
  }
  return *this;
}

Store::~Store() {
  commit(true);
  reportUnsaved();
}

Store Store::open(const std::filesystem::path& path) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  Store s(nullptr, path);
  s.lock_ = FileLock::take(path);
  if (s.lock_.state() == FileLock::State::HeldByOther) {
    // Waiting for the other game could take hours; its progress must not be overwritten.
    s.playWithoutSaving(s.lock_.reason(), false);
    return s;
  }
  if (!s.lock_.held()) {
    s.playWithoutSaving(s.lock_.reason(), true);
    return s;
  }
  Opened opened = openFile(path.string());
  switch (opened.verdict) {
    case Verdict::Ok: s.attach(std::move(opened)); break;
    case Verdict::Broken: s.replaceBroken(std::move(opened)); break;
    case Verdict::Passing: s.playWithoutSaving(opened.reason, true); break;
  }
  return s;
}

Store Store::inMemory() {
  Opened o = openFile(":memory:");
  assert(o.db && "an in-memory SQLite database must always open");
  if (!o.db) say("in-memory progress store failed (" + o.reason + ")");
  return Store(std::move(o.db), {});
}

void Store::attach(Opened&& opened) {
  db_ = std::move(opened.db);
  values_ = std::move(opened.values);
  unsaved_.clear();
  for (const std::string& note : opened.notes) say("progress store " + path_.string() + ": " + note);
}

void Store::replaceBroken(Opened&& broken) {
  Values salvaged = std::move(broken.salvaged);
  broken.db.reset();  // closed without a checkpoint: the WAL moves aside with the file
  std::string what = "progress store " + path_.string() + " is damaged (" + broken.reason + ")";
  const auto aside = isRegularFile(path_) ? moveAside(path_) : std::nullopt;
  if (!aside) {
    values_ = std::move(salvaged);
    playWithoutSaving(what + " and could not be moved aside", false);
    return;
  }
  Opened fresh = openFile(path_.string());
  if (fresh.verdict != Verdict::Ok) {
    values_ = std::move(salvaged);
    playWithoutSaving(what + "; moved it to " + aside->string() + " but a fresh file failed too (" + fresh.reason + ")",
                      true);
    return;
  }
  db_ = std::move(fresh.db);
  values_ = salvaged;
  dirty_ = std::move(salvaged);
  const std::size_t kept = dirty_.size();
  commit(true);
  say(what + "; moved it to " + aside->string() + " and started a fresh store" +
      (kept ? ", keeping the " + std::to_string(kept) + " entries it still held" : ""));
}

void Store::playWithoutSaving(const std::string& reason, bool retry) {
  unsaved_ = reason;
  retryAttach_ = retry;
  attachAfter_ = std::chrono::steady_clock::now() + kAttachDelay;
  std::optional<Values> copy = values_.empty() ? readOnlyCopy(path_) : std::optional<Values>(values_);
  values_ = copy ? std::move(*copy) : Values{};
  baseline_ = values_;
  std::string line = "progress store " + path_.string() + " cannot be used (" + reason + "); ";
  line += copy ? "playing from the progress it holds" : "playing from a fresh start";
  line += retry ? ", without saving until it can be used again" : ", without saving";
  say(line);
}

// Uses the file only if it still holds what this run started from: anything
// else was written by someone else, and this run's values would overwrite it.
void Store::retryAttach(bool atOnce) {
  const auto now = std::chrono::steady_clock::now();
  if (!retryAttach_ || (!atOnce && now < attachAfter_)) return;
  attachAfter_ = now + kAttachDelay;
  if (!lock_.held()) lock_ = FileLock::take(path_);
  if (!lock_.held()) return;
  Opened opened = openFile(path_.string());
  if (opened.verdict != Verdict::Ok) return;
  if (!sameValues(opened.values, baseline_)) {
    retryAttach_ = false;
    lock_ = FileLock();
    unsaved_ = "it changed while this run could not use it";
    say("progress store " + path_.string() + " changed while this run could not use it; this run's progress is not saved");
    return;
  }
  db_ = std::move(opened.db);
  retryAttach_ = false;
  unsaved_.clear();
  baseline_.clear();
  say("progress store " + path_.string() + " can be used again; saving this run's progress");
}

void Store::reportUnsaved() const {
  if (dirty_.empty() || path_.empty()) return;
  std::vector<std::string> keys;
  for (const auto& [key, value] : dirty_) keys.push_back(file::printable(key, 40));
  say("progress of this run was not saved to " + path_.string() + " (" + unsaved_ + "): " +
      std::to_string(keys.size()) + " changed entries lost (" + file::listKeys(keys) + ")");
}

std::int32_t Store::getInt(std::string_view key, std::int32_t def) const { return findInt(key).value_or(def); }

float Store::getFloat(std::string_view key, float def) const { return findFloat(key).value_or(def); }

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

void Store::close() {
  commit(true);
  reportUnsaved();
  dirty_.clear();
  retryAttach_ = false;
  unsaved_ = "the store was closed";
  db_.reset();
  lock_ = FileLock();
}

// One transaction for everything written since the last commit. On failure the
// writes stay pending and are tried again at the next commit.
void Store::commit(bool force) {
  if (!db_) retryAttach(force);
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
    unsaved_ = describe(rc, db);
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!commitFailing_) say("saving progress to " + path_.string() + " failed (" + unsaved_ + "); will retry");
    commitFailing_ = true;
    retryAfter_ = std::chrono::steady_clock::now() + kRetryDelay;
    return;
  }
  if (commitFailing_) say("saving progress to " + path_.string() + " works again");
  commitFailing_ = false;
  unsaved_.clear();
  dirty_.clear();
  ++commits_;
}

}  // namespace cf::store
