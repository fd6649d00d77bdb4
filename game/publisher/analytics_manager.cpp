#include "game/publisher/analytics_manager.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace game {

std::string AnalyticsValue::ToText() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) return {};
        else if constexpr (std::is_same_v<V, EnumMember>) return v.name;
        else return engine::Format("{0}", v);
      },
      value);
}

void LoggerAnalyticsProvider::LogProperty(std::string_view name, const AnalyticsValue& value) {
  engine::Log::Info("Analytics: {0}={1}", name, value.ToText());
}

AnalyticsManager& AnalyticsManager::Instance() {
  static AnalyticsManager instance;
  return instance;
}

AnalyticsManager::AnalyticsManager() { _providers.push_back(std::make_shared<LoggerAnalyticsProvider>()); }

void AnalyticsManager::LogParameter(std::string_view name, const AnalyticsValue& value) {
  // A copy: a provider may add or remove providers.
  auto providers = _providers;
  for (const auto& provider : providers) provider->LogProperty(name, value);
}

void AnalyticsManager::AddProvider(std::shared_ptr<IAnalyticsProvider> provider) { _providers.push_back(std::move(provider)); }

void AnalyticsManager::RemoveProvider(const std::shared_ptr<IAnalyticsProvider>& provider) {
  std::erase(_providers, provider);
}

}  // namespace game
