#pragma once
// GameSetting: the build's SDK channel and analytics choice, set in content.
// The SDK facade reads it once, when it first picks its channel.
#include "engine/core/enum_names.h"
#include "game/publisher/sdk/singleton_component.h"

namespace game {

enum class ChannelType { Android = 0, Ios = 1, WeiXin = 2, TiKTok = 3, NoAd = 4 };
ENGINE_ENUM(ChannelType, Android, Ios, WeiXin, TiKTok, NoAd)
enum class AnalyticsType { NoAnalytics = 0, MetricsEngine = 1 };
ENGINE_ENUM(AnalyticsType, NoAnalytics, MetricsEngine)

class GameSetting : public SingletonComponent<GameSetting> {
public:
  ChannelType appChannelType = ChannelType::Android;
  AnalyticsType analyticsType = AnalyticsType::NoAnalytics;

  bool IsAndroid() const { return appChannelType == ChannelType::Android; }
  bool IsIos() const { return appChannelType == ChannelType::Ios; }
  bool IsWeiXin() const { return appChannelType == ChannelType::WeiXin; }
  bool IsTiKTok() const { return appChannelType == ChannelType::TiKTok; }
  bool IsNoAd() const { return appChannelType == ChannelType::NoAd; }
  bool isMetricsEngine() const { return analyticsType == AnalyticsType::MetricsEngine; }

  template <class V>
  void Fields(V& v) {
    v("appChannelType", appChannelType);
    v("analyticsType", analyticsType);
  }
};

}  // namespace game
