// Start-up of the real game binary, timed from the outside: each run spawns
// `chainfling --headless --frames 14 --startup-report` with a fresh HOME and
// notes when the "start-up:" line arrives (the first game-scene frame) and when
// the process has exited. Several binaries are run in turn, round by round, so
// that a busy moment of the host falls on all of them alike.
//   startup_bench [--runs N] [--warm-home] [BINARY ...]   (default: this build's game)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Runs every binary once per round and prints a Markdown table of the results. For each run
// runOnce spawns the child with its stderr on a pipe, reads lines until the pipe closes, then
// reaps the child for its times and page faults. Successful runs collect in one list per binary,
// which printRow reduces to medians; failed ones are reported on stderr and left out. Home
// directories are temporary: one per run, or one per binary for the whole session with
// --warm-home.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The two optional readings stay empty when the child exits well but never prints the start-up
// line; such a run still counts for the other columns.
struct Run {
  std::optional<double> firstFrameMs;  // the line's arrival, from the spawn
  std::optional<double> reportedMs;    // what the game itself printed
  double exitMs = 0;                   // the whole process, teardown included
  double cpuMs = 0;                    // user + system
  long minorFaults = 0;
};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
// Seconds and microseconds both become milliseconds: 1 s and 500000 us give 1500.
double ms(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

// The environment with HOME replaced and the data folder left to default to it.
std::vector<std::string> environmentWithHome(const std::string& home) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view v = *e;
    // The old HOME has to go, or the list would hold two entries for it once the new one is
    // appended.
    if (v.starts_with("HOME=") || v.starts_with("XDG_DATA_HOME=") || v.starts_with("CHAINFLING_COHORT=")) continue;
    env.emplace_back(v);
  }
  env.push_back("HOME=" + home);
  return env;
}

std::optional<Run> runOnce(const std::string& binary, const std::string& home) {
  std::vector<std::string> args = {binary, "--headless", "--frames", "14", "--startup-report"};
  std::vector<std::string> env = environmentWithHome(home);
  std::vector<char*> argv, envp;
  // These pointers lead into the strings of args and env, so neither vector may change before the
  // spawn. Both pointer lists must end in a null.
  for (auto& a : args) argv.push_back(a.data());
  for (auto& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // Only stderr is captured. The actions run in the order they are added, so the pipe is
  // duplicated onto descriptor 2 before the child's spare copies are closed.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);

  // Taken just before the spawn, so process creation and program loading count as start-up.
  const auto spawned = Clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end, or read would never report end of file and the loop
  // below would hang.
  close(pipeFds[1]);
  if (rc != 0) {
    close(pipeFds[0]);
    std::fprintf(stderr, "startup_bench: cannot run %s: %s\n", binary.c_str(), std::strerror(rc));
    return std::nullopt;
  }

  Run run;
  std::string pending;
  char buf[4096];
  for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) {
    // Noted before any parsing, so the line handling does not add to the measured arrival.
    const auto arrived = Clock::now();
    pending.append(buf, static_cast<std::size_t>(n));
    // A read can end in the middle of a line or bring several. Complete lines are taken off the
    // front, and the unfinished tail waits in pending for the next read.
    for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
      const std::string line = pending.substr(0, nl);
      double reported = 0;
      // Only the first matching line counts. sscanf returns 1 as soon as the number has been read.
      if (!run.firstFrameMs && std::sscanf(line.c_str(), "start-up: first game-scene frame %lf ms", &reported) == 1) {
        run.firstFrameMs = ms(arrived - spawned);
        run.reportedMs = reported;
      }
    }
  }
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  // Reached only after end of file, so the child cannot be stuck on a full pipe. wait4 reports the
  // resource usage along with the exit status, which keeps the figures of successive runs apart.
  wait4(pid, &status, 0, &usage);
  run.exitMs = ms(Clock::now() - spawned);
  run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
  run.minorFaults = usage.ru_minflt;
  // A child ended by a signal fails the first test, one with a non-zero exit code the second.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "startup_bench: %s failed (status %d)\n", binary.c_str(), status);
    return std::nullopt;
  }
  return run;
}

// Takes a copy because it sorts. An even count averages the middle two: 10, 20, 30, 50 gives 25.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

std::string freshHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cf-startup-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern then holds the real path. An empty
  // result means failure.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

double loadAverage() {
  double load = 0;
  // getloadavg returns how many samples it filled in; -1 stands for no reading.
  return getloadavg(&load, 1) == 1 ? load : -1;
}

void printRow(const std::string& binary, const std::vector<Run>& runs) {
  std::vector<double> first, reported, exit, cpu, faults;
  for (const Run& r : runs) {
    if (r.firstFrameMs) first.push_back(*r.firstFrameMs);
    if (r.reportedMs) reported.push_back(*r.reportedMs);
    exit.push_back(r.exitMs);
    cpu.push_back(r.cpuMs);
    faults.push_back(static_cast<double>(r.minorFaults));
  }
  // The median, and the fastest run: the host's quiet moments.
  auto cell = [](const std::vector<double>& v) {
    // A column can have no readings although runs succeeded, and min_element must not be
    // dereferenced on an empty list.
    if (v.empty()) return std::string("-");
    char text[48];
    std::snprintf(text, sizeof text, "%.1f (%.1f)", median(v), *std::min_element(v.begin(), v.end()));
    return std::string(text);
  };
  // The runs column counts successful runs, so it can be lower than the number of rounds in the
  // heading.
  std::printf("| %s | %zu | %s | %s | %s | %s | %.0f |\n", binary.c_str(), runs.size(), cell(first).c_str(),
              cell(reported).c_str(), cell(exit).c_str(), cell(cpu).c_str(), median(faults));
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 9;
  bool warmHome = false;
  std::vector<std::string> binaries;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // A trailing --runs without a number falls through to the usage message.
    if (a == "--runs" && i + 1 < argc) {
      rounds = std::atoi(argv[++i]);
    } else if (a == "--warm-home") {
      warmHome = true;
    } else if (a.starts_with("--")) {
      std::fprintf(stderr, "usage: startup_bench [--runs N] [--warm-home] [BINARY ...]\n");
      return 2;
    } else {
      binaries.push_back(a);
    }
  }
  // atoi yields 0 for text that is not a number, which becomes one round here.
  if (rounds < 1) rounds = 1;
  if (binaries.empty()) binaries.push_back(CF_GAME_BINARY);

  // With --warm-home each binary keeps one HOME, made by a first run that is not counted.
  std::vector<std::string> homes(binaries.size());
  if (warmHome)
    for (std::size_t b = 0; b < binaries.size(); ++b) {
      homes[b] = freshHome();
      runOnce(binaries[b], homes[b]);
    }
  const double loadBefore = loadAverage();
  std::vector<std::vector<Run>> runs(binaries.size());
  for (int round = 0; round < rounds; ++round)
    for (std::size_t b = 0; b < binaries.size(); ++b) {
      const std::string home = warmHome ? homes[b] : freshHome();
      if (home.empty()) return 1;
      if (auto r = runOnce(binaries[b], home)) runs[b].push_back(*r);
      if (!warmHome) std::filesystem::remove_all(home);
    }
  // Without --warm-home these entries are all empty, as each fresh directory was removed after its
  // run.
  for (const std::string& home : homes)
    if (!home.empty()) std::filesystem::remove_all(home);

  std::printf("start-up, %s HOME, median of %d interleaved runs, load %.2f before and %.2f after\n\n",
              warmHome ? "a kept" : "a fresh", rounds, loadBefore, loadAverage());
  std::printf("Milliseconds, median (fastest run).\n\n");
  std::printf("| binary | runs | first game-scene frame | as the game reports | whole process "
              "| CPU | page faults |\n|---|---|---|---|---|---|---|\n");
  for (std::size_t b = 0; b < binaries.size(); ++b) printRow(binaries[b], runs[b]);
  return 0;
}
