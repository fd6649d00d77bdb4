#pragma once
// The channel without the publisher's SDK: login and rewarded videos succeed
// at once (inside the request), every flag has a fixed answer, and every other
// request is ignored and raises no result. getNewTime and CrossPushAction
// raise not-implemented.
#include "game/publisher/sdk/vek_sdk_interface.h"

namespace game {

class VekSDKInterfaceNoAd : public VEKSDKInterfaceManager {
public:
  void Login() override;
  void Logout() override;
  bool ShowReward(const SdkText& data) override;
  void submitExtraData(const VEKUserExtraData& userExtraData) override;

  bool getVideoFlag() override { return true; }
  bool getIntersFlag() override { return true; }
  bool getHiddenVideoFlag() override { return true; }
  bool getBigNativeFlag() override { return true; }
  bool isSupportExit() override { return true; }
  bool isSingleGame() override { return true; }
  bool getFloatIconFlag() override { return false; }
  bool getNativeLucencyFlag() override { return false; }
  bool getCustomSwitch() override { return false; }
  int requestChannelValue() override { return 0; }

  void switchAccount() override {}
  void Exit() override {}
  void ShowSplash(const SdkText&) override {}
  void ShowBanner(const SdkText&, const SdkText&) override {}
  void HideBanner() override {}
  void ShowInters(const SdkText&) override {}
  bool ShowHiddenVideo(const SdkText&) override { return true; }
  void showBigNative(const SdkText&) override {}
  void hideBigNative() override {}
  void ShowFloatIcon(float, float, const SdkText&) override {}
  void HideFloatIcon() override {}
  void ShowNativeLucency(float, float, const SdkText&) override {}
  void HideNativeLucency() override {}
  void CentermutualPush(int) override {}
  void setGameArchive(int, const SdkText&) override {}
  void getGameArchive(int) override {}
  void ClearGameArchive(int) override {}
  void UmCustomEvent(const SdkText&, const SdkText&) override {}
  void UmRegisterEvent(const SdkText&) override {}
  void setUserProperty(const SdkText&) override {}
  void setUserSetOnce(const SdkText&) override {}
  void setTrackUserAdd(const SdkText&) override {}
  void showProtocol() override {}
  void showUserAgreement() override {}
  void getGameObbRes(const SdkText&) override {}
  void getBlockedWords(const SdkText&) override {}
  void Openforum() override {}
  // getNewTime and CrossPushAction keep the base's not-implemented.
};

}  // namespace game
