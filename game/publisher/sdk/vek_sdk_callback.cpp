/*
 * Receives the SDK's messages and passes each one to a handler on the current channel. A text goes
 * through ParseInboundMessage, then Dowork picks a method by message type, and that method uses
 * Raise to call the matching delegate. Ad results take one more step, chosen by ad type. Login and
 * logout also update the manager's IsLogin flag before their handlers run.
 */
#include "game/publisher/sdk/vek_sdk_callback.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/publisher/sdk/sdk_codes.h"
#include "game/publisher/sdk/sdk_statics.h"
#include "game/publisher/sdk/vek_sdk_manager.h"

namespace game {

using engine::Log;

// The receiver is kept in SdkStatics as a Ref, so a later call returns the same one, and a new
// object is made if the component no longer exists. The object is made persistent so that messages
// still find it after a scene load.
VekSDKCallback& VekSDKCallback::InitCallback() {
  SdkStatics& sdk = Sdk();
  if (!sdk.callback) {
    engine::World& world = engine::World::Get();
    engine::GameObject& go = world.CreateGameObject(kObjectName);
    sdk.callback = &go.AddComponent<VekSDKCallback>();
    world.MakePersistent(go);
  }
  return *sdk.callback;
}

void VekSDKCallback::recieveMessageFromAndroid(std::string data) {
  InboundParse parsed = ParseInboundMessage(data);
  if (!parsed.message) {
    Log::Error("VekSDKCallback: the SDK message was rejected ({0}): {1}", parsed.error, data);
    return;
  }
  // Dowork gets only messages that were read whole, so a rejected one changes no login state and
  // calls no handler.
  Dowork(*parsed.message);
}

void VekSDKCallback::Dowork(const InboundMessage& message) {
  const SdkText& msg = message.msg;
  if (message.type == FromAndroid::LoginSuccess)
    // The account SDK's login result: the game never reads it, and it may carry the player's token.
    Log::Info("Dowork Type:{0} msg: {1} characters", message.type, msg ? msg->size() : 0);
  else
    Log::Info("Dowork Type:{0} msg:{1}", message.type, msg.value_or("null"));
  switch (message.type) {
    case FromAndroid::InitSDKSuccessful: OnInitSDKSuccessful(); break;
    case FromAndroid::InitSDKFail: OnInitSDKFail(); break;
    case FromAndroid::LoginSuccess:
      // The flag is set before the handler is called, so a handler that asks the manager already
      // sees the player as logged in.
      VekSDKManager::Instance().IsLogin = true;
      OnLoginSuccess(msg);
      break;
    case FromAndroid::LoginFail: OnLoginFail(); break;
    case FromAndroid::onResult: OnRewardVideo(msg); break;
    case FromAndroid::onResourceResult: OnResourceResult(msg); break;
    case FromAndroid::LogOut:
      // Cleared before the handler, for the same reason as at login.
      VekSDKManager::Instance().IsLogin = false;
      OnLoginOut();
      break;
    case FromAndroid::onSwitchAccount: OnSwitchAccount(); break;
    case FromAndroid::getGameArchive:
      // The log shows a null archive as empty text, but the handler below still receives the null
      // and can tell the two apart.
      Log::Info("msg::::::::::存档{0}", msg.value_or(""));
      OnGetGameArchiveSuccessful(msg);
      break;
    case FromAndroid::OnSelectResult:
      // The reader always decodes these two; a message made elsewhere may lack them.
      if (message.blockedWords) OnBlockedWordsResult(message.blockedWords->first, message.blockedWords->second);
      break;
    case FromAndroid::onAdResult:
      if (message.adParams) OnAdStatusResult(*message.adParams);
      break;
    // The braces give the reference its own scope; without them the jump to `default` would cross
    // its initialisation and not compile.
    case FromAndroid::ThirdResult: {
      VekSDKInterface& channel = VekSDKManager::Channel();
      if (channel.OnThirdPartyResult) channel.OnThirdPartyResult(msg);
      break;
    }
    default: break;  // Exit (4) and unknown types do nothing
  }
}

namespace {
// Takes a pointer to a delegate member, so one template serves every handler signature. The
// channel is looked up on each call, and an unset delegate means the result is dropped silently.
template <class Delegate, class... Args>
void Raise(Delegate VekSDKInterface::*delegate, const Args&... args) {
  VekSDKInterface& channel = VekSDKManager::Channel();
  // A copy: the handler may install the next request's handler.
  if (Delegate handler = channel.*delegate) handler(args...);
}
}  // namespace

void VekSDKCallback::OnInitSDKSuccessful() { Raise(&VekSDKInterface::OnInitSDKSuccessful); }
void VekSDKCallback::OnInitSDKFail() { Raise(&VekSDKInterface::OnInitSDKFail); }
void VekSDKCallback::OnLoginSuccess(const SdkText& msg) { Raise(&VekSDKInterface::OnLoginSuccess, msg); }
void VekSDKCallback::OnLoginFail() { Raise(&VekSDKInterface::OnLoginFail); }
void VekSDKCallback::OnLoginOut() { Raise(&VekSDKInterface::OnLoginOut); }
void VekSDKCallback::OnSwitchAccount() { Raise(&VekSDKInterface::OnSwitchAccount); }
void VekSDKCallback::OnResourceResult(const SdkText& msg) { Raise(&VekSDKInterface::OnResourceResult, msg); }
// Serves message type 7, which carries only a code. A video result of type 14 goes to
// OnVideoResult instead, so the two reach separate delegates.
void VekSDKCallback::OnRewardVideo(const SdkText& code) { Raise(&VekSDKInterface::OnRewardVideo, code); }
void VekSDKCallback::OnGetGameArchiveSuccessful(const SdkText& msg) {
  Raise(&VekSDKInterface::OnGameArchiveResult, msg);
}
void VekSDKCallback::OnBlockedWordsResult(bool reqSuccess, bool isContain) {
  Raise(&VekSDKInterface::OnBlockedWordsResult, reqSuccess, isContain);
}

// Only adType chooses the delegate. The status and error are not examined here, so a handler must
// read adStatus itself to tell one outcome from another. An ad type without a case is ignored.
void VekSDKCallback::OnAdStatusResult(const AdParams& adParams) {
  switch (adParams.adType) {
    case AdParams::AD_TYPE_SPLASH: Raise(&VekSDKInterface::OnSplashResult, adParams); break;
    case AdParams::AD_TYPE_BANNER: Raise(&VekSDKInterface::OnBannerResult, adParams); break;
    case AdParams::AD_TYPE_INTERSTITIAL: Raise(&VekSDKInterface::OnIntersResult, adParams); break;
    case AdParams::AD_TYPE_VIDEO: Raise(&VekSDKInterface::OnVideoResult, adParams); break;
    case AdParams::AD_TYPE_NATIVEBIG: Raise(&VekSDKInterface::OnNativeResult, adParams); break;
    case AdParams::AD_TYPE_FLOAT_ICON: Raise(&VekSDKInterface::OnFloatIconResult, adParams); break;
    case AdParams::AD_TYPE_NATIVE_LUCENCY: Raise(&VekSDKInterface::OnNativeLucencyResult, adParams); break;
    default: break;
  }
}

}  // namespace game
