/*
 * Hands each report to a list of providers held by one manager per engine. LogParameter passes the
 * name and value on unchanged, while the manager's LogEvent folds its values into the event name
 * and sends no parameters. The engine provider has only one route out, so it turns a single
 * property into an event with one parameter.
 */
#include "game/publisher/analytics_manager.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/engine_system.h"

namespace game::Analytics {

namespace {

// Keeps the facade with the engine that made it.
class AnalyticsHolder : public engine::EngineSystem {
public:
  explicit AnalyticsHolder(engine::Engine&) {}
  AnalyticsManager manager;
};

}  // namespace

void LoggerAnalyticsProvider::LogEvent(std::string_view name, std::span<const Parameter> parameters) {
  std::string message;
  // Two parameters a=1 and b=2 give "a=1 b=2". The blank goes in before every pair but the first,
  // so none trails.
  for (const Parameter& parameter : parameters) {
    if (!message.empty()) message += ' ';
    message += engine::Format("{0}={1}", parameter.name, parameter.value.ToText());
  }
  engine::Log::Info("Analytics: {0} {1}", name, message);
}

void LoggerAnalyticsProvider::LogProperty(std::string_view name, const AnalyticsValue& value) {
  engine::Log::Info("Analytics: {0}={1}", name, value.ToText());
}

void EngineAnalyticsProvider::LogEvent(std::string_view name, std::span<const Parameter> parameters) {
  engine::AnalyticsParameters dictionary;
  dictionary.reserve(parameters.size());
  for (const Parameter& parameter : parameters) dictionary.emplace_back(parameter.name, parameter.value);
  engine::AnalyticsService::CustomEvent(name, dictionary);
}

void EngineAnalyticsProvider::LogProperty(std::string_view name, const AnalyticsValue& value) {
  // The span borrows this local and is valid only during the call; LogEvent copies the name and
  // value into its own list.
  const Parameter parameter(std::string(ParameterItemValue), value);
  LogEvent(name, std::span<const Parameter>(&parameter, 1));
}

AnalyticsManager& AnalyticsManager::Instance() { return engine::Engine::Get().System<AnalyticsHolder>().manager; }

AnalyticsManager::AnalyticsManager() {
  _providers.push_back(std::make_shared<LoggerAnalyticsProvider>());
  _providers.push_back(std::make_shared<EngineAnalyticsProvider>());
}

void AnalyticsManager::LogParameter(std::string_view name, const AnalyticsValue& value) {
  // A copy: a provider may add or remove providers.
  auto providers = _providers;
  // The copied shared_ptrs also keep a provider alive if it is removed during the loop: it still
  // gets this value, while one added meanwhile starts with the next report.
  for (const auto& provider : providers) provider->LogProperty(name, value);
}

void AnalyticsManager::LogEvent(std::string_view name, std::span<const AnalyticsValue> values) {
  std::string text(name);
  // The name "level" with the values "a", null and "b" gives "level_a_b". A null leaves no gap, so
  // the position of a part does not tell which value it was.
  for (const AnalyticsValue& value : values)
    if (!value.IsNull()) text += "_" + value.ToText();
  auto providers = _providers;
  for (const auto& provider : providers) provider->LogEvent(text, {});
}

void AnalyticsManager::AddProvider(std::shared_ptr<IAnalyticsProvider> provider) { _providers.push_back(std::move(provider)); }

void AnalyticsManager::RemoveProvider(const std::shared_ptr<IAnalyticsProvider>& provider) {
  // Takes out every entry that points to this object, so a provider added twice is gone after one
  // call. An unknown provider changes nothing.
  std::erase(_providers, provider);
}

}  // namespace game::Analytics
