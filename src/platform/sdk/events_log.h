// The SDK stand-in's events log: one JSON object per line, appended to a file so
// a run can be checked from outside. Each line reaches the kernel as soon as it
// is written (one write call), so a killed game keeps its log.
#pragma once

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

  bool open() const { return fd_ >= 0; }
  const std::filesystem::path& path() const { return path_; }

 private:
  int fd_ = -1;
  bool failing_ = false;  // a write error has been reported
  std::filesystem::path path_;
};

}  // namespace cf::sdk
