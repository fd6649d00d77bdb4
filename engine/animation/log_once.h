#pragma once
// LogOnce: a log line per key, the first time the key comes up (content faults
// that would otherwise repeat every frame). The line is formatted only then.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace engine {

class LogOnce {
public:
  template <class... Args>
  void Write(LogLevel level, std::string_view key, std::string_view format, const Args&... args) {
    if (std::find(keys_.begin(), keys_.end(), key) != keys_.end()) return;
    keys_.emplace_back(key);
    Log::Write(level, Format(format, args...));
  }

private:
  std::vector<std::string> keys_;
};

}  // namespace engine
