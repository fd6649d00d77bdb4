#pragma once
// The Android channel: each request is one call of the current activity's
// "ReciveMessageFromGame" with a message code and a text (SendAndroid), and
// flags are typed calls by method name. A failing call is logged and has no
// effect; a failing getter reads false or 0. Only the construction lets a
// failure to reach the current activity propagate.
#include <cstdint>
#include <string_view>

#include "game/publisher/sdk/vek_sdk_interface.h"

namespace game {

class VekSDKInterfaceAndroid : public VEKSDKInterfaceManager {
public:
  static constexpr const char* kMethod = "ReciveMessageFromGame";

  // Throws when there is no current activity.
  VekSDKInterfaceAndroid();

  // False when the call threw (logged).
  bool SendMessageToAndroid(int Type, const SdkText& msg);

  void Login() override;
  void Logout() override;
  void switchAccount() override;
  void submitExtraData(const VEKUserExtraData& userExtraData) override;
  void Exit() override;
  void ShowSplash(const SdkText& data) override;
  void ShowBanner(const SdkText& msg, const SdkText& data) override;
  void HideBanner() override;
  bool getIntersFlag() override;
  void ShowInters(const SdkText& data) override;
  bool getVideoFlag() override;
  bool ShowReward(const SdkText& data) override;
  bool getHiddenVideoFlag() override;
  bool ShowHiddenVideo(const SdkText& data) override;
  bool getBigNativeFlag() override;
  void showBigNative(const SdkText& data) override;
  void hideBigNative() override;
  bool getFloatIconFlag() override;
  void ShowFloatIcon(float posx, float posy, const SdkText& data) override;
  void HideFloatIcon() override;
  bool getNativeLucencyFlag() override;
  void ShowNativeLucency(float posx, float posy, const SdkText& data) override;
  void HideNativeLucency() override;
  void CentermutualPush(int valueType) override;
  void CrossPushAction(int type) override;
  void setGameArchive(int GameArchiveVersion, const SdkText& data) override;
  void getGameArchive(int GameArchiveVersion) override;
  void ClearGameArchive(int gameArchiveVersion) override;
  void UmCustomEvent(const SdkText& eventId, const SdkText& eventData) override;
  void UmRegisterEvent(const SdkText& eventName) override;
  void setUserProperty(const SdkText& param) override;
  void setUserSetOnce(const SdkText& param) override;
  void setTrackUserAdd(const SdkText& param) override;
  void showProtocol() override;
  void showUserAgreement() override;
  void getGameObbRes(const SdkText& version) override;
  void getBlockedWords(const SdkText& words) override;
  int requestChannelValue() override;
  bool isSingleGame() override;
  bool getCustomSwitch() override;
  void Openforum() override;
  std::int64_t getNewTime() override;

  void OpenMoreGame() override;
  bool isSupportExit() override;
  void setVibrator(std::int64_t vibratorTime) override;
  void updateApk() override;
  void callSpecialFinc(const SdkText& funname, const SdkText& json) override;

private:
  bool GetBool(std::string_view method);
};

}  // namespace game
