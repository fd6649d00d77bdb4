#pragma once
// The application-wide analytics facade: one name and one value at a time,
// handed to every provider in order. The first provider writes the log line
// "Analytics: {0}={1}".
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/enum_names.h"

namespace game {

// A reported value as the object it is: nothing, a text, a number, a flag, or an
// enumeration member (logged by its name).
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
  AnalyticsValue(double number) : value(number) {}
  AnalyticsValue(bool flag) : value(flag) {}
  template <engine::NamedEnum E>
  AnalyticsValue(E member) : value(EnumMember{static_cast<long long>(member), engine::EnumName(member)}) {}

  // How the value reads in a log line; nothing reads as the empty text.
  std::string ToText() const;
  bool operator==(const AnalyticsValue&) const = default;
};

class IAnalyticsProvider {
public:
  virtual ~IAnalyticsProvider() = default;
  virtual void LogProperty(std::string_view name, const AnalyticsValue& value) = 0;
};

class LoggerAnalyticsProvider : public IAnalyticsProvider {
public:
  void LogProperty(std::string_view name, const AnalyticsValue& value) override;
};

class AnalyticsManager {
public:
  static AnalyticsManager& Instance();

  void LogParameter(std::string_view name, const AnalyticsValue& value);
  // Adds a provider after the existing ones; RemoveProvider takes it out again.
  void AddProvider(std::shared_ptr<IAnalyticsProvider> provider);
  void RemoveProvider(const std::shared_ptr<IAnalyticsProvider>& provider);

private:
  AnalyticsManager();
  std::vector<std::shared_ptr<IAnalyticsProvider>> _providers;
};

}  // namespace game
