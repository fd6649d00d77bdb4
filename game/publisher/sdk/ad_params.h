#pragma once
// The SDK's texts may be null, and null is not the empty text: SdkText. AdParams
// is the record of one ad result the SDK reports (message type 14).
#include <cstdint>
#include <optional>
#include <string>

namespace game {

using SdkText = std::optional<std::string>;

struct AdParams {
  static constexpr int AD_TYPE_UNKNOW = 0;
  static constexpr int AD_TYPE_SPLASH = 1;
  static constexpr int AD_TYPE_BANNER = 2;
  static constexpr int AD_TYPE_INTERSTITIAL = 3;
  static constexpr int AD_TYPE_VIDEO = 4;
  static constexpr int AD_TYPE_NATIVEBIG = 5;
  static constexpr int AD_TYPE_FLOAT_ICON = 6;
  static constexpr int AD_TYPE_NATIVE_LUCENCY = 7;
  // There is no status 503.
  static constexpr int AD_LOAD_SUCCESS = 501;
  static constexpr int AD_LOAD_FAILED = 502;
  static constexpr int AD_SHOW_SUCCESS = 504;
  static constexpr int AD_SHOW_FAILED = 505;
  static constexpr int AD_CLICK = 506;
  static constexpr int AD_CLOSE = 507;

  SdkText platform;
  SdkText adCode;
  SdkText adSource;
  std::int32_t adType = 0;
  std::int32_t adStatus = 0;
  SdkText error;
  SdkText gamedata;

  bool operator==(const AdParams&) const = default;
};

}  // namespace game
