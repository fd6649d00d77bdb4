#pragma once
// AnalyticsService: the platform's analytics. Game code submits custom events,
// each a name and a dictionary from parameter names to values (kept in the
// order they were given; a name given twice keeps its first place and its
// last value). A value is nothing, a text, an integer, a float, a flag or an
// enumeration member (its number and its name). A host installs a real backend;
// headless runs use HeadlessAnalytics, which records every event in order.
// Main thread only; delivery and quotas are the backend's.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/enum_names.h"

namespace engine {

struct AnalyticsValue {
  struct EnumMember {
    long long value;
    std::string name;
    bool operator==(const EnumMember&) const = default;
  };
  std::variant<std::monostate, std::string, long long, double, bool, EnumMember> value;

  AnalyticsValue() = default;
  AnalyticsValue(std::string text) : value(std::move(text)) {}
  AnalyticsValue(const char* text) : value(std::string(text)) {}
  AnalyticsValue(int number) : value(static_cast<long long>(number)) {}
  AnalyticsValue(long long number) : value(number) {}
  AnalyticsValue(double number) : value(number) {}
  AnalyticsValue(bool flag) : value(flag) {}
  template <NamedEnum E>
  AnalyticsValue(E member) : value(EnumMember{static_cast<long long>(member), EnumName(member)}) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
  // How the value reads in a log line: an enumeration by its name, flags as
  // True / False, floats in shortest form, nothing as the empty text.
  std::string ToText() const;
  bool operator==(const AnalyticsValue&) const = default;
};

using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
  std::string name;
  AnalyticsParameters parameters;
  bool operator==(const AnalyticsEvent&) const = default;
};

class IAnalyticsBackend {
public:
  virtual ~IAnalyticsBackend() = default;
  virtual void CustomEvent(const AnalyticsEvent& event) = 0;
};

class HeadlessAnalytics final : public IAnalyticsBackend {
public:
  void CustomEvent(const AnalyticsEvent& event) override { events_.push_back(event); }
  const std::vector<AnalyticsEvent>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }

private:
  std::vector<AnalyticsEvent> events_;
};

class AnalyticsService {
public:
  // An event without a name is refused with a logged error.
  static void CustomEvent(std::string_view name, const AnalyticsParameters& parameters = {});

  // Null brings back the headless backend.
  static void SetBackend(std::shared_ptr<IAnalyticsBackend> backend);
  static HeadlessAnalytics& Headless();
  // Back to the start-up state: headless, nothing recorded (tests).
  static void Reset();
};

}  // namespace engine
