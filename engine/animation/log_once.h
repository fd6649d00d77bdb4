#pragma once
// LogOnce: a log line per key, the first time the key comes up (content faults
// that would otherwise repeat every frame).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {

class LogOnce {
public:
  void Write(LogLevel level, const std::string& key, const std::string& text) {
    if (std::find(keys_.begin(), keys_.end(), key) != keys_.end()) return;
    keys_.push_back(key);
    Log::Write(level, text);
  }

private:
  std::vector<std::string> keys_;
};

}  // namespace engine
