#pragma once
// VekSDKCallback: the receiver of the SDK's script messages, on the persistent
// object "VekReceive". recieveMessageFromAndroid reads the message (see
// ParseInboundMessage); a rejected message is logged as an error and changes
// nothing. Dowork logs the message and calls the channel's delegate of its
// type when that is set.
#include <string>

#include "engine/scene/component.h"
#include "game/publisher/sdk/ad_params.h"
#include "game/publisher/sdk/inbound_message.h"

namespace game {

class VekSDKCallback : public engine::Component {
public:
  static constexpr const char* kObjectName = "VekReceive";
  static constexpr const char* kMessage = "recieveMessageFromAndroid";

  // Makes the receiver on its first call.
  static VekSDKCallback& InitCallback();

  void recieveMessageFromAndroid(std::string data);
  void Dowork(const InboundMessage& message);

  void OnInitSDKSuccessful();
  void OnInitSDKFail();
  void OnLoginSuccess(const SdkText& msg);
  void OnLoginFail();
  void OnLoginOut();
  void OnSwitchAccount();
  void OnResourceResult(const SdkText& msg);
  void OnRewardVideo(const SdkText& code);
  void OnGetGameArchiveSuccessful(const SdkText& msg);
  void OnBlockedWordsResult(bool reqSuccess, bool isContain);
  void OnAdStatusResult(const AdParams& adParams);
};

}  // namespace game
