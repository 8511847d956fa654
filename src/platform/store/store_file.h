// The SQLite side of the store file: checking it, repairing what can be
// repaired, and reading its rows. Internal to the store.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store.h"

struct sqlite3;

namespace cf::store::file {

bool exec(sqlite3* db, const char* sql, int* rc);

// How sound a database's file is, after any repair made in place.
struct Health {
  enum class Kind {
    Sound,     // checks pass (possibly after a repair below)
    Damaged,   // a check failed and no repair helped: move the file aside
    Unusable,  // the checks could not run (rc says why)
  };
  Kind kind = Kind::Sound;
  int rc = 0;
  std::string problem;                  // the first problem reported, printable
  std::vector<std::string> droppedKeys;  // rows of no known type, deleted
  bool reindexed = false;               // the key index was rebuilt from the table
};

// 1. The full integrity_check, not quick_check: a store is a few pages, where
//    the full check costs no more (about 1 ms for 2,000 keys), and only it
//    sees a key index that no longer matches the table, which would let a
//    write add a second row for a key.
// 2. Its lines are sorted into rows that break the table's rules (no known
//    type, no key), damage to the key index, and anything else.
// 3. Only rows and index: delete those rows, rebuild the index, check again.
Health checkAndRepair(sqlite3* db);

// Whether the prefs table is this store's: its columns (another program's
// "prefs" table would read as garbage), and exactly `recordedSchema` with no
// trigger or index of its own (other constraints or triggers would refuse or
// bend every write). True when there is no table yet.
bool hasOurTable(sqlite3* db, const char* recordedSchema, int* rc);

// Loads every row into `values`. Rows this build cannot represent (text in an
// int, a number beyond 32 bits) are skipped and their keys listed.
bool loadAll(sqlite3* db, Values* values, int* rc, std::vector<std::string>* skipped);

// Every row a scan of the table can still read, bypassing the index, up to the
// first unreadable page: what a damaged file still holds.
Values salvage(sqlite3* db);

// `text` with every byte that is not printable ASCII shown as '?', cut to `max`.
std::string printable(std::string_view text, std::size_t max = 80);

// "a, b, c and 2 more"
std::string listKeys(const std::vector<std::string>& keys);

}  // namespace cf::store::file
