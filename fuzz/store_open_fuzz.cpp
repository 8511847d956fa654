// Any bytes found where the save should be: opening them must never crash,
// and the store that results must read and save as usual.
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/store/store.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

constexpr std::string_view kDirPrefix = "cf-store-fuzz-";

// A run that crashed leaves its folder behind; the folders of processes that
// are gone are removed.
void removeFoldersOfDeadRuns(const std::filesystem::path& base) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kDirPrefix, 0) != 0) continue;
    const std::string digits = name.substr(kDirPrefix.size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (kill(pid, 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ec);
  }
}

// One folder per fuzzing process, on a memory file system when there is one:
// SQLite syncs on every commit, and a disk would make each run slow.
const std::filesystem::path& workDir() {
  static const std::filesystem::path dir = [] {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    removeFoldersOfDeadRuns(base);
    auto d = base / (std::string(kDirPrefix) + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(workDir(), ec);
    });
    return d;
  }();
  return dir;
}

void clearDir(const std::filesystem::path& dir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& dir = workDir();
  clearDir(dir);
  const std::filesystem::path file = dir / "progress.db";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    require(out.good());
  }
  bool saved = false;
  {
    cf::store::Store store = cf::store::Store::open(file);
    // Whatever the file held, the game reads its keys and keeps playing.
    const std::int32_t level = store.getInt("level", 1);
    (void)store.getFloat("musicvolume", 1.0f);
    (void)store.hasKey("money");
    store.setInt("level", level == INT32_MAX ? 1 : level + 1);
    store.setFloat("fuzz", 0.5f);
    store.endFrame();
    store.flush();
    // Nothing here is full or locked, so a store that uses the file can save.
    if (store.persistent()) require(store.pendingWrites() == 0);
    else require(!store.unsavedReason().empty());  // a store that cannot save says why
    saved = store.persistent();
  }
  // What was saved opens again.
  if (saved) {
    cf::store::Store again = cf::store::Store::open(file);
    require(again.persistent() && again.getFloat("fuzz", 0.0f) == 0.5f);
  }
  clearDir(dir);
  return 0;
}
