/*
 * Runs the login, logout and reward handlers synchronously, in place of an answer from outside.
 */
#include "game/publisher/sdk/vek_sdk_interface_no_ad.h"

#include "engine/core/log.h"
#include "game/publisher/sdk/vek_sdk_manager.h"

namespace game {

void VekSDKInterfaceNoAd::Login() {
  engine::Log::Info("登录");
  // Set before the handler runs, so that the handler already reads the new state.
  VekSDKManager::Instance().IsLogin = true;
  if (OnLoginSuccess) OnLoginSuccess(std::nullopt);
}

void VekSDKInterfaceNoAd::Logout() {
  engine::Log::Info("登出");
  VekSDKManager::Instance().IsLogin = false;
  if (OnLoginOut) OnLoginOut();
}

bool VekSDKInterfaceNoAd::ShowReward(const SdkText& /*data*/) {
  // "1" is the code that VekSDKManager::VideoRequest counts as success.
  if (OnRewardVideo) OnRewardVideo(std::string("1"));
  return true;
}

void VekSDKInterfaceNoAd::submitExtraData(const VEKUserExtraData& userExtraData) {
  engine::Log::Info("提交游戏中角色数据：{0}", userExtraData.ToJson());
}

}  // namespace game
