// The SDK stand-in's events log: one JSON object per line, appended to a file so
// a run can be checked from outside. Each line reaches the kernel as soon as it
// is written (one write call), so a killed game keeps its log.
//
// A line goes out whole or not at all: a write cut short (a full disk) is cut
// back off the file. Lines that cannot be written wait, in order, and go out
// with the next line that can; at close the log says how many never did.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace cf::sdk {

class EventsLog {
 public:
  // No file: lines are dropped.
  EventsLog() = default;
  // Appends to `path`, creating it and its folders. If that fails, one line on
  // stderr and lines are dropped; the game goes on.
  explicit EventsLog(const std::filesystem::path& path);
  EventsLog(EventsLog&& other) noexcept;
  EventsLog& operator=(EventsLog&& other) noexcept;
  EventsLog(const EventsLog&) = delete;
  EventsLog& operator=(const EventsLog&) = delete;
  ~EventsLog();

  // Writes `json` and a newline. `json` must be one line.
  void append(std::string_view json);

  // Lines waiting for the file to take them.
  std::size_t pendingLines() const { return pending_.size(); }

  bool open() const { return fd_ >= 0; }
  const std::filesystem::path& path() const { return path_; }

  // Last try for waiting lines, a word on any lost, then the file is closed;
  // later lines are dropped.
  void close();

 private:
  bool writeLine(const std::string& line);
  bool writePending();

  static constexpr std::size_t kMaxPending = 1000;  // then the oldest waiting lines are dropped

  int fd_ = -1;
  bool failing_ = false;  // a write error has been reported
  std::string error_;     // the last write error
  std::filesystem::path path_;
  std::deque<std::string> pending_;  // whole lines, newline included
  std::size_t dropped_ = 0;
};

}  // namespace cf::sdk
