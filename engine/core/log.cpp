/*
 * Sends each log line to every installed sink and implements the stderr, file and capturing sinks.
 * All of Log works on one shared LogState, and ScopedLogCapture swaps sinks in that state for its
 * lifetime. There is no locking here, so callers on several threads must synchronise themselves.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

class StderrLogSink : public LogSink {
public:
  void Write(LogLevel level, std::string_view text) override {
    std::string line = fmt::format("[{}] {}\n", EnumName(level), text);
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
};

struct LogState {
  std::vector<std::shared_ptr<LogSink>> sinks;
  // Kept apart from the list, so the sink can be put back after it was removed.
  std::shared_ptr<LogSink> stderrSink = std::make_shared<StderrLogSink>();
  LogState() { sinks.push_back(stderrSink); }
};

LogState& State() {
  // Built on first use, so logging also works from other static initialisers.
  static LogState state;
  return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  // A sink may add or remove sinks while writing; iterate over a snapshot.
  auto sinks = State().sinks;
  // The copied pointers keep a sink alive if it is removed meanwhile; it still gets this line,
  // while one added now does not.
  for (auto& sink : sinks) sink->Write(level, text);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) { State().sinks.push_back(std::move(sink)); }

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  auto& sinks = State().sinks;
  // Drops every entry of this sink, even if it was added twice; an absent one changes nothing.
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

const std::shared_ptr<LogSink>& Log::StderrSink() { return State().stderrSink; }

// If the file cannot be opened, file_ stays null and Write drops its lines; IsOpen() tells.
FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
  if (file_) std::fclose(file_);
}

void FileLogSink::Write(LogLevel level, std::string_view text) {
  if (!file_) return;
  std::string line = fmt::format("[{}] {}\n", EnumName(level), text);
  std::fwrite(line.data(), 1, line.size(), file_);
  // Flushed per line, so the text has left the process's buffer if it crashes later.
  std::fflush(file_);
}

void CaptureLogSink::Write(LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); }

bool CaptureLogSink::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

bool CaptureLogSink::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.level == level && l.text.find(text) != std::string::npos; });
}

int CaptureLogSink::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

ScopedLogCapture::ScopedLogCapture(bool echo) : sink_(std::make_shared<CaptureLogSink>()) {
  if (!echo) {
    auto& sinks = State().sinks;
    // Remembered so that the destructor restores stderr only if this capture took it out. A nested
    // capture finds it gone and leaves restoring to the outer one.
    removedStderr_ = std::find(sinks.begin(), sinks.end(), Log::StderrSink()) != sinks.end();
    Log::RemoveSink(Log::StderrSink());
  }
  Log::AddSink(sink_);
}

ScopedLogCapture::~ScopedLogCapture() {
  Log::RemoveSink(sink_);
  if (removedStderr_) Log::AddSink(Log::StderrSink());
}

}  // namespace engine
