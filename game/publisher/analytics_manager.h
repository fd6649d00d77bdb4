#pragma once
// The application-wide analytics facade: one name and one value at a time,
// handed to every provider in order. The first provider writes the log line
// "Analytics: {0}={1}"; the second sends the pair to the engine's analytics
// service as a custom event whose one parameter "item_value" holds the value.
// The facade lives with the running engine (made on its first use there), so
// each engine starts with the two providers and nothing else.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform_services/analytics.h"

namespace game::Analytics {

// A reported value as the object it is: nothing, a text, a number, a flag, or an
// enumeration member (logged by its name).
using AnalyticsValue = engine::AnalyticsValue;

struct Parameter {
  Parameter(std::string name, AnalyticsValue value) : name(std::move(name)), value(std::move(value)) {}
  std::string name;
  AnalyticsValue value;
};

class IAnalyticsProvider {
public:
  virtual ~IAnalyticsProvider() = default;
  virtual void LogEvent(std::string_view name, std::span<const Parameter> parameters) = 0;
  virtual void LogProperty(std::string_view name, const AnalyticsValue& value) = 0;
};

class LoggerAnalyticsProvider : public IAnalyticsProvider {
public:
  // "Analytics: <name>" as the tag, then the "{0}={1}" pairs joined by one blank.
  void LogEvent(std::string_view name, std::span<const Parameter> parameters) override;
  void LogProperty(std::string_view name, const AnalyticsValue& value) override;
};

class EngineAnalyticsProvider : public IAnalyticsProvider {
public:
  static constexpr std::string_view ParameterItemValue = "item_value";
  void LogEvent(std::string_view name, std::span<const Parameter> parameters) override;
  void LogProperty(std::string_view name, const AnalyticsValue& value) override;
};

class AnalyticsManager {
public:
  // The running engine's facade; throws when no engine runs.
  static AnalyticsManager& Instance();

  // Every provider's LogProperty in order; the first exception stops the loop
  // and reaches the caller.
  void LogParameter(std::string_view name, const AnalyticsValue& value);
  // One event text: the name and the values that are not null, joined by "_";
  // sent to every provider's LogEvent without parameters.
  void LogEvent(std::string_view name, std::span<const AnalyticsValue> values);
  // Adds a provider after the existing ones; RemoveProvider takes it out again.
  void AddProvider(std::shared_ptr<IAnalyticsProvider> provider);
  void RemoveProvider(const std::shared_ptr<IAnalyticsProvider>& provider);

  AnalyticsManager();

private:
  std::vector<std::shared_ptr<IAnalyticsProvider>> _providers;
};

}  // namespace game::Analytics

namespace game {
using Analytics::AnalyticsManager;
using Analytics::AnalyticsValue;
}  // namespace game
