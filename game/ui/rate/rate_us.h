#pragma once
// RateUs: the rating rules. A rating prompt may show only on mobile, while the
// tuning allows prompts and while the player has neither rated nor declined for
// good (the preference "RateUs": 1, the default, until then; 0 afterwards, for
// good). A rating above the tuning's minimum opens the store's rating page.
#include <string>

#include "engine/di/inject.h"
#include "game/base/settings/other_game_settings.h"
#include "game/base/settings/platform_settings.h"

namespace game {

class RateUs {
public:
  static constexpr const char* kRateKey = "RateUs";

  using Inject = engine::di::Ctor<OtherGameSettings&, PlatformSettings&>;
  RateUs(OtherGameSettings& settings, PlatformSettings& platformSettings);

  bool CanShowRate() const { return _canShowRate && _settings.ShowRate() && _platformSettings.IsMobile(); }
  float PopUpDuration() const { return _settings.PopUpDuration(); }
  const std::string& PopUpText() const { return _settings.RateMessage(); }
  const std::string& FailedText() const { return _settings.RateFailedMessage(); }

  // No further prompts.
  void Disable();
  // Records a rating from `source` ("EndGame", "InGame"...); it ends further prompts.
  void SetRate(int rate, const std::string& source);

private:
  OtherGameSettings& _settings;
  PlatformSettings& _platformSettings;
  bool _canShowRate;
};

}  // namespace game
