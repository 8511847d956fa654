// A game killed outright keeps every committed frame and nothing of the frame it was in.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/store/store.h"
#include "platform/store/temp_dir.h"

namespace cf::store {
namespace {

// Runs `body` in a forked child, which must end by calling die(): SIGKILL, so no
// destructor, atexit handler or stdio flush runs. Returns the wait status.
[[noreturn]] void die() {
  raise(SIGKILL);
  _exit(99);  // not reached
}

template <typename Body>
int runAndKill(Body body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(98);  // the body forgot to die
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

void expectKilled(int status) { ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status; }

TEST(StoreCrash, KilledGameKeepsEveryEndedFrame) {
  cf::testing::TempDir dir;
  const auto path = dir / "progress.db";
  expectKilled(runAndKill([&] {
    Store s = Store::open(path);
    for (int i = 0; i < 100; ++i) s.setInt("k" + std::to_string(i), i * 3);
    s.setFloat("highscore", 612.5f);
    s.endFrame();
    s.setInt("money", 40);
    s.endFrame();
    s.setInt("money", 41);  // this frame never ends
    s.setInt("lost", 1);
    die();  // with the store still open
  }));
  EXPECT_TRUE(std::filesystem::exists(dir / "progress.db-wal")) << "the commits should be in the WAL, not checkpointed";

  Store s = Store::open(path);
  EXPECT_TRUE(s.persistent());
  for (int i = 0; i < 100; ++i) EXPECT_EQ(s.getInt("k" + std::to_string(i), -1), i * 3);
  EXPECT_EQ(s.getFloat("highscore"), 612.5f);
  EXPECT_EQ(s.getInt("money"), 40);
  EXPECT_FALSE(s.hasKey("lost"));
}

TEST(StoreCrash, KilledGameKeepsAFlushMadeMidFrame) {
  cf::testing::TempDir dir;
  const auto path = dir / "progress.db";
  expectKilled(runAndKill([&] {
    Store s = Store::open(path);
    s.setInt("money", 100);
    s.setInt("height", 3);
    s.flush();
    s.setInt("money", 90);
    die();
  }));
  Store s = Store::open(path);
  EXPECT_EQ(s.getInt("money"), 100);
  EXPECT_EQ(s.getInt("height"), 3);
}

}  // namespace
}  // namespace cf::store
