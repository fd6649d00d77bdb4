/*
 * Carries a flat set of tuning values, each with a default, from a visitor to the code that reads
 * them. Fields hands every member to the visitor under a string key, and the getters return the
 * stored values unchanged. Nothing is validated, clamped or converted on the way, so limits and
 * units are a matter between the content and each reader.
 */
#pragma once
// Tuning values read by many services; a plain record held by its installer.
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/scene/ref.h"

namespace game {

class OtherGameSettings {
public:
  bool ShowRate() const { return _showRate; }
  int MinRate() const { return _minRate; }
  float ChaseEndDuration() const { return _chaseEndDuration; }
  float AdsTimeGap() const { return _adsTimeGap; }
  float AppOpenAdsTimeGap() const { return _appOpenAdsTimeGap; }
  float AdsMessageTime() const { return _adsMessageTime; }
  // Localisation terms.
  const std::string& AdsMessage() const { return _adsMessage; }
  float PopUpDuration() const { return _popUpDuration; }
  // Stored under the shorter key `_rate`, as RateFailedMessage is under `_rateFailed`. The strings
  // are returned by reference and live only as long as this record.
  const std::string& RateMessage() const { return _rate; }
  const std::string& RateFailedMessage() const { return _rateFailed; }
  const std::string& RewardedFailed() const { return _rewardedFailed; }
  // The icon of the interaction button for a target without an icon of its own.
  engine::Sprite* DefaultInteraction() const { return _defaultInteraction.Get(); }
  int MaxCollectables() const { return _maxCollectables; }
  float PlayerMockupOffset() const { return _playerMockupOffset; }
  float RadioSlideDuration() const { return _radioSlideDuration; }
  engine::Vector3 RadioSlideDirection() const { return _radioSlideDirection; }
  int TickDelay() const { return _tickDelay; }
  float Delay() const { return _delay; }
  float SetPositionDuration() const { return _setPositionDuration; }
  const std::string& ShareAchievements() const { return _shareAchievements; }
  // The game's store page (rating and the end screen's store button); a fixed
  // address from content.
  const std::string& StoreUrl() const { return _storeUrl; }

  // A new value needs a member with a default, a getter and a line here; without the line it keeps
  // its default whatever the content says. With a visitor that skips absent keys, as the save
  // reader does, the defaults below are what remains.
  template <class V>
  void Fields(V& v) {
    v("_showRate", _showRate);
    v("_minRate", _minRate);
    v("_chaseEndDuration", _chaseEndDuration);
    v("_adsTimeGap", _adsTimeGap);
    v("_appOpenAdsTimeGap", _appOpenAdsTimeGap);
    v("_adsMessageTime", _adsMessageTime);
    v("_adsMessage", _adsMessage);
    v("_popUpDuration", _popUpDuration);
    v("_rate", _rate);
    v("_rateFailed", _rateFailed);
    v("_rewardedFailed", _rewardedFailed);
    v("_defaultInteraction", _defaultInteraction);
    v("_maxCollectables", _maxCollectables);
    v("_playerMockupOffset", _playerMockupOffset);
    v("_radioSlideDuration", _radioSlideDuration);
    v("_radioSlideDirection", _radioSlideDirection);
    v("_tickDelay", _tickDelay);
    v("_delay", _delay);
    v("_setPositionDuration", _setPositionDuration);
    v("_shareAchievements", _shareAchievements);
    v("_storeUrl", _storeUrl);
  }

private:
  bool _showRate = false;
  int _minRate = 3;
  float _chaseEndDuration = 5;
  // The ad times start at zero, so a gap or message time exists only if content supplies one.
  float _adsTimeGap = 0;
  float _appOpenAdsTimeGap = 0;
  float _adsMessageTime = 0;
  std::string _adsMessage;
  float _popUpDuration = 1;
  std::string _rate;
  std::string _rateFailed;
  std::string _rewardedFailed;
  engine::Ref<engine::Sprite> _defaultInteraction;
  int _maxCollectables = 0;
  float _playerMockupOffset = 0.25f;
  float _radioSlideDuration = 2;
  // Points down the y axis with length 0.5. It is not normalised, so multiplying it by a distance
  // of 2 moves by 1.
  engine::Vector3 _radioSlideDirection{0, -0.5f, 0};
  // The default is one second; code counting in float seconds must divide by 1000.
  int _tickDelay = 1000;  // milliseconds
  float _delay = 2;
  float _setPositionDuration = 0.5f;
  std::string _shareAchievements;
  std::string _storeUrl;
};

}  // namespace game
