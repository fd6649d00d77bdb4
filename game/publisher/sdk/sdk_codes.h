/*
 * Holds the fixed numbers of the two message directions as compile-time integers.
 * ParseInboundMessage uses two of the inbound ones to decide on extra decoding, and
 * VekSDKCallback::Dowork switches on them to pick a delegate. The two directions are numbered
 * independently, so a number means nothing without its direction: 13 is OpenMoment going out and
 * OnSelectResult coming in.
 */
#pragma once
// The message codes of the SDK protocol: SendAndroid, what the game sends
// (the first argument of the activity's "ReciveMessageFromGame"), FromAndroid,
// the "type" of what the SDK sends back to "VekReceive".
namespace game {

// The numbers have gaps (2, 6 and 7 are absent, for example) and are agreed with the other side of
// the bridge, so they must not be renumbered or closed up.
struct SendAndroid {
  static constexpr int Login = 1;
  static constexpr int ShowInterVideo = 3;
  static constexpr int BannerAD = 4;
  static constexpr int ShowRewardedVideo = 5;
  static constexpr int Exit = 8;
  static constexpr int ShowSplash = 11;
  static constexpr int getGameObbRes = 12;
  static constexpr int OpenMoment = 13;
  static constexpr int HideBanner = 14;
  static constexpr int getBigNativeFlag = 15;  // never sent
  static constexpr int hideBigNative = 16;
  static constexpr int checkBigNative = 17;  // never sent
  static constexpr int OpenMoreGame = 18;
  static constexpr int showBigNative = 19;
  static constexpr int UmCustomEvent = 20;
  static constexpr int switchAccount = 22;
  static constexpr int onLogout = 23;
  static constexpr int UmRegisterEvent = 24;
  static constexpr int setGameArchive = 25;
  static constexpr int getGameArchive = 26;
  static constexpr int showNativeInters = 27;  // never sent
  static constexpr int setVibrator = 28;
  static constexpr int getBlockedWords = 30;
  static constexpr int ClearGameArchive = 31;
  static constexpr int showHiddenVideo = 32;
  static constexpr int callSpecialFinc = 33;
  static constexpr int ShowFloatIcon = 34;
  static constexpr int HideFloatIcon = 35;
  static constexpr int SelectmutualPush = 37;
  static constexpr int setUserProperty = 38;
  static constexpr int submitExtraData = 39;
  static constexpr int showProtocol = 40;
  static constexpr int showUserAgreement = 41;
  static constexpr int ShowNativeLucency = 42;
  static constexpr int HideNativeLucency = 43;
  static constexpr int SelectCrossPush = 44;
  static constexpr int updateApk = 45;
  static constexpr int setUserSetOnce = 46;
  static constexpr int setTrackUserAdd = 47;
};

// These serve as case labels, so they must stay constant expressions and distinct from one
// another. The struct scope lets Exit exist in both directions, as 8 outbound and 4 inbound.
struct FromAndroid {
  static constexpr int InitSDKSuccessful = 0;
  static constexpr int InitSDKFail = 1;
  static constexpr int LoginSuccess = 2;
  static constexpr int LoginFail = 3;
  static constexpr int Exit = 4;
  static constexpr int onResult = 7;
  static constexpr int onResourceResult = 8;
  static constexpr int LogOut = 9;
  static constexpr int onSwitchAccount = 10;
  static constexpr int getGameArchive = 12;
  static constexpr int OnSelectResult = 13;
  static constexpr int onAdResult = 14;
  static constexpr int ThirdResult = 15;
};

// Unlike the two structs above, this one holds text, not message numbers.
struct CallSpecialFinc {
  static constexpr const char* STORESHARE = "StoreShare";
};

}  // namespace game
