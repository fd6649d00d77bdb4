/*
 * Builds events and passes them to whichever backend the shared slot holds, the headless recorder
 * by default. CustomEvent copies the name and parameters into its own AnalyticsEvent and folds
 * repeated names there, so a backend sees each parameter name once.
 */
#include "engine/platform_services/analytics.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/platform_services/backend_slot.h"

namespace engine {

namespace {

using AnalyticsState = detail::BackendSlot<IAnalyticsBackend, HeadlessAnalytics>;

AnalyticsState& State() {
  static AnalyticsState state;
  return state;
}

}  // namespace

std::string AnalyticsValue::ToText() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) return {};
        else if constexpr (std::is_same_v<V, EnumMember>) return v.name;
        else return Format("{0}", v);
      },
      value);
}

void AnalyticsService::CustomEvent(std::string_view name, const AnalyticsParameters& parameters) {
  if (name.empty()) {
    Log::Error("Analytics: an event without a name was refused");
    return;
  }
  AnalyticsEvent event{std::string(name), {}};
  for (const auto& [key, value] : parameters) {
    // The parameters a=1, b=2, a=3 arrive as a=3, b=2: the third finds the first and overwrites
    // its value in place.
    auto same = std::find_if(event.parameters.begin(), event.parameters.end(),
                             [&](const auto& entry) { return entry.first == key; });
    if (same != event.parameters.end()) same->second = value;
    else event.parameters.emplace_back(key, value);
  }
  State().backend->CustomEvent(event);
}

void AnalyticsService::SetBackend(std::shared_ptr<IAnalyticsBackend> backend) { State().Set(std::move(backend)); }

HeadlessAnalytics& AnalyticsService::Headless() { return *State().headless; }

// Replaces the whole slot, host backend included, so a reference taken from Headless() earlier
// must not be used afterwards.
void AnalyticsService::Reset() { State() = AnalyticsState(); }

}  // namespace engine
