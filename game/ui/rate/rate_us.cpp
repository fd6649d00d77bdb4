/*
 * Keeps the permission to prompt both in memory and in the preferences, and sends high ratings on
 * to the store.
 */
#include "game/ui/rate/rate_us.h"

#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "game/publisher/analytics_manager.h"

namespace game {

RateUs::RateUs(OtherGameSettings& settings, PlatformSettings& platformSettings)
    : _settings(settings), _platformSettings(platformSettings),
      _canShowRate(platformSettings.IsMobile() && engine::Prefs::GetInt(kRateKey, 1) > 0) {}

void RateUs::Disable() {
  _canShowRate = false;
  engine::Prefs::SetInt(kRateKey, 0);
}

void RateUs::SetRate(int rate, const std::string& source) {
  // Strictly above: with a minimum of 3, a rating of 3 opens nothing and 4 opens the store.
  if (rate > _settings.MinRate()) engine::Application::OpenURL(_settings.StoreUrl());
  Disable();
  AnalyticsManager::Instance().LogParameter("rate_us", source);
}

}  // namespace game
