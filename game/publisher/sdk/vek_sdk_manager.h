#pragma once
// VekSDKManager: the application-wide facade of the publisher's SDK. The first
// use makes two persistent objects, "VekSDKManager" (this component) and
// "VekReceive" (the receiver of the SDK's script messages), and the first
// access of the channel picks it from GameSetting, once: NoAd the channel
// without the SDK, TiKTok the base channel (no working channel: every request
// raises not-implemented), anything else the Android channel.
//
// Rewarded videos (ShowReward) freeze the game while the video is on screen:
// the time scale goes to 0 and comes back to what it was after the result,
// unless something else changed it meanwhile. One request's success or fail
// runs at most once: a "1" or "0" result ends the request and a later result
// is dropped; a request that could not be sent ends at once, granting nothing.
// A later request replaces the handlers of one still waiting, and takes over
// the time scale that one found.
//
// On Android (the application's platform) Escape and Home each call Exit.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/publisher/sdk/vek_sdk_interface.h"

namespace game {

class VekSDKManager : public engine::Component {
public:
  static constexpr const char* kVersion = "1.4.1";
  static constexpr const char* kNoAdsToast = "暂时没有广告！";

  static VekSDKManager& Instance();
  // The channel, picked on the first access; logs "VekSDKInterface:" and the facade.
  static VekSDKInterface& Channel();

  bool IsLogin = false;
  SdkText splashData, bannerData, intersData, rewardData, hidenVideoData, bigNativeData, floatIconData,
      nativeLucencyData;

  void Login();
  void LogOut();
  void SwitchAccount();
  void submitExtraData(const VEKUserExtraData& userExtraData);
  void Exit();

  void ShowSplash(const SdkText& data, SdkAction onAdShowSuccess, SdkAction onAdShowFailed, SdkAction onAdClicked,
                  SdkAction OnAdClosed);
  void ShowSplash(SdkAction onAdShowSuccess, SdkAction onAdShowFailed, SdkAction onAdClicked, SdkAction OnAdClosed);
  void ShowBanners(const SdkText& msg, const SdkText& data, SdkAction onAdShowSuccess, SdkAction onAdShowFailed,
                   SdkAction onAdClicked, SdkAction OnAdClosed);
  void ShowBanner(const SdkText& msg, SdkAction onAdShowSuccess, SdkAction onAdShowFailed, SdkAction onAdClicked,
                  SdkAction OnAdClosed);
  void HidenBanner();
  bool IsInterFlag();
  void ShowInters(const SdkText& data, SdkAction onAdShowSuccess, SdkAction onAdShowFailed, SdkAction onAdClicked,
                  SdkAction OnAdClosed);
  void ShowInters(SdkAction onAdShowSuccess, SdkAction onAdShowFailed, SdkAction onAdClicked, SdkAction OnAdClosed);
  bool IsVideoFlag();
  void ShowReward(const SdkText& data, SdkAction success, SdkAction fail, SdkAction onAdShowSuccess = {},
                  SdkAction onAdShowFailed = {}, SdkAction onAdClicked = {}, SdkAction OnAdClosed = {});
  void ShowReward(SdkAction success, SdkAction fail = {}, SdkAction onAdShowSuccess = {},
                  SdkAction onAdShowFailed = {}, SdkAction onAdClicked = {}, SdkAction OnAdClosed = {});
  bool IsHiddenVideoFlag();
  void ShowHidenVideo(const SdkText& data, SdkAction success, SdkAction fail, SdkAction onAdShowSuccess = {},
                      SdkAction onAdShowFailed = {}, SdkAction onAdClicked = {}, SdkAction OnAdClosed = {});
  void ShowHidenVideo(SdkAction success, SdkAction fail = {}, SdkAction onAdShowSuccess = {},
                      SdkAction onAdShowFailed = {}, SdkAction onAdClicked = {}, SdkAction OnAdClosed = {});
  bool IsBigNativeFlag();
  void ShowBigNative(const SdkText& data, SdkAction onAdShowSuccess, SdkAction onAdShowFailed, SdkAction onAdClicked,
                     SdkAction OnAdClosed);
  void ShowBigNative(SdkAction onAdShowSuccess, SdkAction onAdShowFailed, SdkAction onAdClicked, SdkAction OnAdClosed);
  void HidenBigNative();
  bool getFloatIconFlag();
  void ShowFloatIcon(float x, float y, const SdkText& data, SdkAction onAdShowSuccess, SdkAction onAdShowFailed,
                     SdkAction onAdClicked, SdkAction OnAdClosed);
  void ShowFloatIcon(float x, float y, SdkAction onAdShowSuccess, SdkAction onAdShowFailed, SdkAction onAdClicked,
                     SdkAction OnAdClosed);
  void HidenFloatIcon();
  bool getNativeLucencyFlag();
  void ShowNativeLucency(float x, float y, const SdkText& data, SdkAction onAdShowSuccess, SdkAction onAdShowFailed,
                         SdkAction onAdClicked, SdkAction OnAdClosed);
  void ShowNativeLucency(float x, float y, SdkAction onAdShowSuccess, SdkAction onAdShowFailed, SdkAction onAdClicked,
                         SdkAction OnAdClosed);
  void HideNativeLucency();

  void CentermutualPush();
  void SelectmutualPush();
  void HiddenMutualPush();
  void CrossPushAction(int type);
  void OpenMoreGame();

  using TextCallback = std::function<void(const SdkText&)>;
  // The callback gets the text of the result's "gameArchive".
  void SetGameArchive(int id, const SdkText& data, TextCallback callback);
  void GetGameArchive(int id, TextCallback callback);
  void ClearGameArchive(int id, TextCallback callback);

  void UmCustomeEvent(const SdkText& eventId);
  void UmCustomeEvents(const SdkText& eventId, const SdkText& label);
  void UmCustomeEventDictionary(const SdkText& eventId, const std::vector<std::pair<SdkText, SdkText>>& eventData);

  void showProtocol();
  void showUserAgreement();
  void getGameObbRes(const SdkText& version, TextCallback callback);
  void GetBlockedWords(const SdkText& str, std::function<void(bool, bool)> callback);
  int RequestChannelValue();
  bool isSingleGame();
  bool getCustomSwitch();
  std::int64_t getNewTime();
  bool isSupportExit();
  void setOpenforum();
  void setVibrator(std::int64_t milliseconds);
  void updateApk();
  void callSpecialFinc(const SdkText& funname, const SdkText& json);

  void ShowAchievementUI();
  void SetAchievementProgress(const SdkText& achievementId, int progress);
  void HideAchievementUI();
  void ShowLeaderboards();
  void SetLeaderboardsProgress(const SdkText& rankingId, int progress);
  void HideLeaderboards();
  void Rate(const SdkText& appId);
  void CopyCommentContent();
  void GameCenter();
  void CreateShortcut(std::function<void(bool)> csCallback);
  void FollowUserProfile(std::function<void(bool)> csCallback);
  void showGridGame(int type, int sizeType, float top, float left, SdkAction Show, SdkAction Close, SdkAction Error,
                    SdkAction Click);
  void hideGridGame(int type);
  void startVRecorder(int maxtime, SdkAction onSuccess, SdkAction onFail);
  void stopVRecorder(SdkAction onSuccess, SdkAction onFail);
  void shareVRecorder(SdkAction onSuccess, SdkAction onFail);
  void showSideBar(SdkAction onSuccess, SdkAction onFail);

  int getWidth() const;
  int getHeight() const;

protected:
  void Update() override;
  void OnDestroy() override;

private:
  struct AdCallbacks {
    SdkAction onAdShowSuccess, onAdShowFailed, onAdClicked, OnAdClosed;
  };
  struct RewardRequest;
  // The rewarded request still waiting, whose frozen time scale a replacing request takes over.
  std::weak_ptr<RewardRequest> _waitingReward;
  static std::function<void(const AdParams&)> StatusHandler(int adType, AdCallbacks callbacks, bool loadFailedFails);
  using AdDelegate = std::function<void(const AdParams&)> VekSDKInterface::*;
  // Installs the handler, checks the flag (none: no check), then shows with the pending data.
  void AdRequest(int adType, AdDelegate delegate, bool (VekSDKInterface::*flag)(),
                 const std::function<void(VekSDKInterface&, const SdkText&)>& show, SdkText& pending,
                 AdCallbacks callbacks);
  void VideoRequest(bool rewarded, SdkText& pending, SdkAction success, SdkAction fail, AdCallbacks callbacks);
  TextCallback ArchiveHandler(TextCallback callback);
};

}  // namespace game
