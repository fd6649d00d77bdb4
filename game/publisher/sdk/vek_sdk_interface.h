/*
 * Defines what the game can ask of an SDK channel and how the answers come back. Requests are
 * virtual calls, while most results arrive later as messages that VekSDKCallback turns into calls
 * on the delegate members. A caller therefore installs its handler before it makes the request.
 * Operations fall into a required group, whose fallback throws SdkNotImplemented, and an optional
 * group, whose fallback does nothing.
 */
#pragma once
// VekSDKInterface: one SDK channel. Each result delegate is single-cast and is
// overwritten by the request that needs it, so a later request replaces the
// handler of an earlier one still waiting. The first group of operations is
// what every channel must have; VEKSDKInterfaceManager, the base of the
// concrete channels, makes each of them raise a not-implemented error, so that
// a channel overrides what it supports. The second group has empty defaults
// (false for a flag).
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "game/publisher/sdk/ad_params.h"
#include "game/publisher/sdk/user_extra_data.h"

namespace game {

using SdkAction = std::function<void()>;

// Derives from std::logic_error because a missing operation is a mistake in the program, not a
// runtime condition. For "Login" the text reads "The SDK channel does not implement Login".
class SdkNotImplemented : public std::logic_error {
public:
  explicit SdkNotImplemented(const std::string& operation)
      : std::logic_error("The SDK channel does not implement " + operation) {}
};

// The delegates are public, plain members: whoever makes a request assigns them, and
// VekSDKCallback reads them when the message arrives. Nothing clears a delegate after it has been
// called, so it stays installed until something overwrites it.
class VekSDKInterface {
public:
  // SdkStatics owns the channel through a unique_ptr to this base, so the destructor must be
  // virtual for a concrete channel to be destroyed properly.
  virtual ~VekSDKInterface() = default;

  // A delegate starts empty, and calling an empty std::function throws, so it must be tested
  // before the call, as the callback does.
  std::function<void()> OnInitSDKSuccessful;
  std::function<void()> OnInitSDKFail;
  // The text is the message's msg and may be null, so a handler has to check it before use.
  std::function<void(const SdkText& msg)> OnLoginSuccess;
  std::function<void()> OnLoginFail;
  std::function<void()> OnLoginOut;
  std::function<void()> OnSwitchAccount;
  std::function<void(const SdkText& msg)> OnResourceResult;
  // Called for message type 12 with the archive text, which may be null.
  std::function<void(const SdkText& msg)> OnGameArchiveResult;
  // Both values come from a type 13 message: "true_false" calls it with reqSuccess true and
  // isContain false.
  std::function<void(bool reqSuccess, bool isContain)> OnBlockedWordsResult;
  // Called for message type 15 with the raw text; it is left to the handler to interpret it.
  std::function<void(const SdkText& msg)> OnThirdPartyResult;
  // This delegate and the others that take AdParams are fed by type 14 messages, and the message's
  // adType decides which one is called.
  std::function<void(const AdParams&)> OnSplashResult;
  std::function<void(const AdParams&)> OnBannerResult;
  std::function<void(const AdParams&)> OnIntersResult;
  // Fed by message type 7, not by the ad result object, so its handler gets a code text and no ad
  // status.
  std::function<void(const SdkText& code)> OnRewardVideo;
  std::function<void(const AdParams&)> OnVideoResult;
  std::function<void(const AdParams&)> OnNativeResult;
  std::function<void(const AdParams&)> OnFloatIconResult;
  std::function<void(const AdParams&)> OnNativeLucencyResult;

  // Returns nothing; the outcome comes through OnLoginSuccess or OnLoginFail, so those handlers
  // must be in place before the call.
  virtual void Login() = 0;
  virtual void Logout() = 0;
  virtual void switchAccount() = 0;
  // Takes a finished record. VEKUserExtraData applies no defaults of its own, so the caller should
  // pass what VEKUserExtraDataBuilder::builder() returns.
  virtual void submitExtraData(const VEKUserExtraData& userExtraData) = 0;
  virtual void Exit() = 0;
  virtual void ShowSplash(const SdkText& data) = 0;
  virtual void ShowBanner(const SdkText& msg, const SdkText& data) = 0;
  virtual void HideBanner() = 0;
  // The flag queries answer through their return value, not through a delegate, so the caller can
  // use the answer at once.
  virtual bool getIntersFlag() = 0;
  virtual void ShowInters(const SdkText& data) = 0;
  virtual bool getVideoFlag() = 0;
  // False when the request could not be handed to the SDK (no result will come).
  virtual bool ShowReward(const SdkText& data) = 0;
  virtual bool getHiddenVideoFlag() = 0;
  virtual bool ShowHiddenVideo(const SdkText& data) = 0;
  virtual bool getBigNativeFlag() = 0;
  virtual void showBigNative(const SdkText& data) = 0;
  virtual void hideBigNative() = 0;
  virtual bool getFloatIconFlag() = 0;
  // The coordinates are floats, and sdk_payloads::Position writes them as JSON numbers under PosX
  // and PosY.
  virtual void ShowFloatIcon(float posx, float posy, const SdkText& data) = 0;
  virtual void HideFloatIcon() = 0;
  virtual bool getNativeLucencyFlag() = 0;
  virtual void ShowNativeLucency(float posx, float posy, const SdkText& data) = 0;
  virtual void HideNativeLucency() = 0;
  virtual void CentermutualPush(int valueType) = 0;
  virtual void CrossPushAction(int type) = 0;
  virtual void setGameArchive(int GameArchiveVersion, const SdkText& data) = 0;
  // The archive itself is not returned here; it arrives through OnGameArchiveResult.
  virtual void getGameArchive(int GameArchiveVersion) = 0;
  virtual void ClearGameArchive(int gameArchiveVersion) = 0;
  // Event data that is neither null nor empty should be valid JSON, because
  // sdk_payloads::CustomEvent produces no message from anything else.
  virtual void UmCustomEvent(const SdkText& eventId, const SdkText& eventData) = 0;
  virtual void UmRegisterEvent(const SdkText& eventName) = 0;
  virtual void setUserProperty(const SdkText& param) = 0;
  virtual void setUserSetOnce(const SdkText& param) = 0;
  virtual void setTrackUserAdd(const SdkText& param) = 0;
  virtual void showProtocol() = 0;
  virtual void showUserAgreement() = 0;
  virtual void getGameObbRes(const SdkText& version) = 0;
  // The verdict arrives through OnBlockedWordsResult. That delegate does not say which words it
  // answers, so overlapping requests cannot be told apart by the handler.
  virtual void getBlockedWords(const SdkText& words) = 0;
  virtual int requestChannelValue() = 0;
  virtual bool isSingleGame() = 0;
  virtual bool getCustomSwitch() = 0;
  virtual void Openforum() = 0;
  virtual std::int64_t getNewTime() = 0;

  // From here on a channel may leave an operation out. The call then returns normally with no
  // effect, so a caller cannot tell an unsupported operation from one that worked.
  virtual void OpenMoreGame() {}
  // The one optional operation that returns a value; a channel that supports it must override this
  // to report true.
  virtual bool isSupportExit() { return false; }
  virtual void setVibrator(std::int64_t /*vibratorTime*/) {}
  virtual void updateApk() {}
  virtual void callSpecialFinc(const SdkText& /*funname*/, const SdkText& /*json*/) {}
  virtual void ShowAchievementUI() {}
  virtual void SetAchievementProgress(const SdkText& /*achievementId*/, int /*progress*/) {}
  virtual void HideAchievementUI() {}
  virtual void ShowLeaderboards() {}
  virtual void SetLeaderboardsProgress(const SdkText& /*rankingId*/, int /*progress*/) {}
  virtual void HideLeaderboards() {}
  virtual void Rate(const SdkText& /*appId*/) {}
  virtual void CopyCommentContent() {}
  virtual void GameCenter() {}
  // The default drops the callback without calling it, so a caller must not wait for an answer or
  // hold up the game until one comes.
  virtual void CreateShortcut(std::function<void(bool)> /*csCallback*/) {}
  virtual void FollowUserProfile(std::function<void(bool)> /*csCallback*/) {}
  // None of the four handlers is called by the default, not even Error, so a missing grid is not
  // reported.
  virtual void showGridGame(int /*type*/, int /*sizeType*/, float /*top*/, float /*left*/, SdkAction /*Show*/,
                            SdkAction /*Close*/, SdkAction /*Error*/, SdkAction /*Click*/) {}
  virtual void hideGridGame(int /*type*/) {}
  // The recorder operations and showSideBar behave likewise: with the defaults neither onSuccess
  // nor onFail runs.
  virtual void startVRecorder(int /*maxtime*/, SdkAction /*onSuccess*/, SdkAction /*onFail*/) {}
  virtual void stopVRecorder(SdkAction /*onSuccess*/, SdkAction /*onFail*/) {}
  virtual void shareVRecorder(SdkAction /*onSuccess*/, SdkAction /*onFail*/) {}
  virtual void showSideBar(SdkAction /*onSuccess*/, SdkAction /*onFail*/) {}
};

// Every operation of the first group raises SdkNotImplemented.
class VEKSDKInterfaceManager : public VekSDKInterface {
public:
  // The class is concrete, so a channel that forgets an operation still compiles and the gap shows
  // only when that operation is called. Each name is a literal and must be kept in step by hand
  // when an operation is renamed.
  void Login() override { throw SdkNotImplemented("Login"); }
  void Logout() override { throw SdkNotImplemented("Logout"); }
  void switchAccount() override { throw SdkNotImplemented("switchAccount"); }
  void submitExtraData(const VEKUserExtraData&) override { throw SdkNotImplemented("submitExtraData"); }
  void Exit() override { throw SdkNotImplemented("Exit"); }
  void ShowSplash(const SdkText&) override { throw SdkNotImplemented("ShowSplash"); }
  void ShowBanner(const SdkText&, const SdkText&) override { throw SdkNotImplemented("ShowBanner"); }
  void HideBanner() override { throw SdkNotImplemented("HideBanner"); }
  // Even a flag query throws instead of answering false, so a channel without this ad type still
  // has to override it before callers may ask.
  bool getIntersFlag() override { throw SdkNotImplemented("getIntersFlag"); }
  void ShowInters(const SdkText&) override { throw SdkNotImplemented("ShowInters"); }
  bool getVideoFlag() override { throw SdkNotImplemented("getVideoFlag"); }
  // Throwing differs from returning false: false means that the request could not be handed over,
  // while the exception means that the channel has no such operation.
  bool ShowReward(const SdkText&) override { throw SdkNotImplemented("ShowReward"); }
  bool getHiddenVideoFlag() override { throw SdkNotImplemented("getHiddenVideoFlag"); }
  bool ShowHiddenVideo(const SdkText&) override { throw SdkNotImplemented("ShowHiddenVideo"); }
  bool getBigNativeFlag() override { throw SdkNotImplemented("getBigNativeFlag"); }
  void showBigNative(const SdkText&) override { throw SdkNotImplemented("showBigNative"); }
  void hideBigNative() override { throw SdkNotImplemented("hideBigNative"); }
  bool getFloatIconFlag() override { throw SdkNotImplemented("getFloatIconFlag"); }
  void ShowFloatIcon(float, float, const SdkText&) override { throw SdkNotImplemented("ShowFloatIcon"); }
  void HideFloatIcon() override { throw SdkNotImplemented("HideFloatIcon"); }
  bool getNativeLucencyFlag() override { throw SdkNotImplemented("getNativeLucencyFlag"); }
  void ShowNativeLucency(float, float, const SdkText&) override { throw SdkNotImplemented("ShowNativeLucency"); }
  void HideNativeLucency() override { throw SdkNotImplemented("HideNativeLucency"); }
  void CentermutualPush(int) override { throw SdkNotImplemented("CentermutualPush"); }
  void CrossPushAction(int) override { throw SdkNotImplemented("CrossPushAction"); }
  void setGameArchive(int, const SdkText&) override { throw SdkNotImplemented("setGameArchive"); }
  void getGameArchive(int) override { throw SdkNotImplemented("getGameArchive"); }
  void ClearGameArchive(int) override { throw SdkNotImplemented("ClearGameArchive"); }
  void UmCustomEvent(const SdkText&, const SdkText&) override { throw SdkNotImplemented("UmCustomEvent"); }
  void UmRegisterEvent(const SdkText&) override { throw SdkNotImplemented("UmRegisterEvent"); }
  void setUserProperty(const SdkText&) override { throw SdkNotImplemented("setUserProperty"); }
  void setUserSetOnce(const SdkText&) override { throw SdkNotImplemented("setUserSetOnce"); }
  void setTrackUserAdd(const SdkText&) override { throw SdkNotImplemented("setTrackUserAdd"); }
  void showProtocol() override { throw SdkNotImplemented("showProtocol"); }
  void showUserAgreement() override { throw SdkNotImplemented("showUserAgreement"); }
  void getGameObbRes(const SdkText&) override { throw SdkNotImplemented("getGameObbRes"); }
  void getBlockedWords(const SdkText&) override { throw SdkNotImplemented("getBlockedWords"); }
  int requestChannelValue() override { throw SdkNotImplemented("requestChannelValue"); }
  bool isSingleGame() override { throw SdkNotImplemented("isSingleGame"); }
  bool getCustomSwitch() override { throw SdkNotImplemented("getCustomSwitch"); }
  void Openforum() override { throw SdkNotImplemented("Openforum"); }
  // A body that only throws needs no return value. An operation added to the required group needs
  // an override here too, otherwise this class and channels that do not define it become abstract.
  std::int64_t getNewTime() override { throw SdkNotImplemented("getNewTime"); }
};

}  // namespace game
