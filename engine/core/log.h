#pragma once
// The platform log: three levels, any number of sinks. A stderr sink is installed
// at start; tests capture lines with ScopedLogCapture.
#include <memory>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/format.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };
ENGINE_ENUM(LogLevel, Info, Warning, Error)

class LogSink {
public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
  static void Write(LogLevel level, std::string_view text);

  template <class... Args>
  static void Info(std::string_view format, const Args&... args) { Write(LogLevel::Info, Format(format, args...)); }
  template <class... Args>
  static void Warning(std::string_view format, const Args&... args) { Write(LogLevel::Warning, Format(format, args...)); }
  template <class... Args>
  static void Error(std::string_view format, const Args&... args) { Write(LogLevel::Error, Format(format, args...)); }

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  // The stderr sink installed at start; hosts and tests may remove it.
  static const std::shared_ptr<LogSink>& StderrSink();
};

// Writes "[level] text" lines to a file, appending.
class FileLogSink : public LogSink {
public:
  explicit FileLogSink(const std::string& path);
  ~FileLogSink() override;
  void Write(LogLevel level, std::string_view text) override;
  bool IsOpen() const { return file_ != nullptr; }

private:
  std::FILE* file_ = nullptr;
};

struct LogLine {
  LogLevel level;
  std::string text;
};

// Keeps every line written while it is installed.
class CaptureLogSink : public LogSink {
public:
  void Write(LogLevel level, std::string_view text) override;
  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

private:
  std::vector<LogLine> lines_;
};

// Captures the log for its lifetime; stderr stays quiet unless `echo` is set.
class ScopedLogCapture {
public:
  explicit ScopedLogCapture(bool echo = false);
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  CaptureLogSink& operator*() { return *sink_; }
  CaptureLogSink* operator->() { return sink_.get(); }

private:
  std::shared_ptr<CaptureLogSink> sink_;
  bool removedStderr_ = false;
};

}  // namespace engine
