/*
 * Turns each SDK request into one call on the current Android activity and reads flags and numbers
 * back from it. Requests end up in SendMessageToAndroid, which passes a numeric code from
 * SendAndroid and a single text; requests with several values first pack them into that text.
 * Getters instead call an activity method by its own name and return a typed value. Both routes go
 * through Guarded, which turns an exception of the call into a log entry and a default value.
 * Results of ads, archives and similar requests do not come back through these return values.
 */
#include "game/publisher/sdk/vek_sdk_interface_android.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/platform_services/android_activity.h"
#include "game/publisher/sdk/sdk_codes.h"
#include "game/publisher/sdk/sdk_payloads.h"

namespace game {

using engine::AndroidActivity;
using engine::Log;

namespace {
// Sent by requests that have no data of their own, so that a message keeps its shape of one code
// and one text.
const SdkText kEmpty = std::string();

// Runs the call and returns its result; on a std::exception it logs the method name and returns a
// value-initialized T, which is false for bool and 0 for the integer types used below. An
// exception of another type is not caught and reaches the caller.
template <class T, class F>
T Guarded(std::string_view method, F&& call) {
  try {
    return call();
  } catch (const std::exception& e) {
    Log::Error("VekSDKInterfaceAndroid: {0} failed: {1}", method, e.what());
    return T{};
  }
}
}  // namespace

// Not wrapped in Guarded, so an exception leaves the constructor. VekSDKManager::Channel then has
// nothing to store and tries to build the channel again at the next request.
VekSDKInterfaceAndroid::VekSDKInterfaceAndroid() { AndroidActivity::AcquireCurrentActivity(); }

// True means only that the call returned without throwing, not that the request was carried out on
// the Android side. Most requests drop the result; ShowReward and ShowHiddenVideo return it.
bool VekSDKInterfaceAndroid::SendMessageToAndroid(int Type, const SdkText& msg) {
  return Guarded<bool>(kMethod, [&] {
    AndroidActivity::Call(kMethod, Type, msg);
    return true;
  });
}

// The name serves both as the activity method to call and as the label in the log. False can mean
// either that the activity answered false or that the call failed, so callers treat a failure as
// not available.
bool VekSDKInterfaceAndroid::GetBool(std::string_view method) {
  return Guarded<bool>(method, [&] { return AndroidActivity::CallBool(method); });
}

void VekSDKInterfaceAndroid::Login() { SendMessageToAndroid(SendAndroid::Login, kEmpty); }
void VekSDKInterfaceAndroid::Logout() { SendMessageToAndroid(SendAndroid::onLogout, kEmpty); }
void VekSDKInterfaceAndroid::switchAccount() { SendMessageToAndroid(SendAndroid::switchAccount, kEmpty); }
// The JSON is built before SendMessageToAndroid is entered, so Guarded covers the call but not the
// conversion.
void VekSDKInterfaceAndroid::submitExtraData(const VEKUserExtraData& userExtraData) {
  SendMessageToAndroid(SendAndroid::submitExtraData, userExtraData.ToJson());
}
void VekSDKInterfaceAndroid::Exit() { SendMessageToAndroid(SendAndroid::Exit, kEmpty); }
void VekSDKInterfaceAndroid::ShowSplash(const SdkText& data) { SendMessageToAndroid(SendAndroid::ShowSplash, data); }
// A message carries one text, so both arguments are packed into one payload.
void VekSDKInterfaceAndroid::ShowBanner(const SdkText& msg, const SdkText& data) {
  SendMessageToAndroid(SendAndroid::BannerAD, sdk_payloads::Banner(msg, data));
}
void VekSDKInterfaceAndroid::HideBanner() { SendMessageToAndroid(SendAndroid::HideBanner, kEmpty); }
bool VekSDKInterfaceAndroid::getIntersFlag() { return GetBool("getIntersFlag"); }
void VekSDKInterfaceAndroid::ShowInters(const SdkText& data) {
  SendMessageToAndroid(SendAndroid::ShowInterVideo, data);
}
bool VekSDKInterfaceAndroid::getVideoFlag() { return GetBool("getVideoFlag"); }
// The send result matters here: VekSDKManager::VideoRequest ends the request and restores the time
// scale on false, since no answer would follow.
bool VekSDKInterfaceAndroid::ShowReward(const SdkText& data) {
  return SendMessageToAndroid(SendAndroid::ShowRewardedVideo, data);
}
bool VekSDKInterfaceAndroid::getHiddenVideoFlag() { return GetBool("getHiddenVideoFlag"); }
// Returns the send result for the same reason as ShowReward.
bool VekSDKInterfaceAndroid::ShowHiddenVideo(const SdkText& data) {
  return SendMessageToAndroid(SendAndroid::showHiddenVideo, data);
}
bool VekSDKInterfaceAndroid::getBigNativeFlag() { return GetBool("getBigNativeFlag"); }
void VekSDKInterfaceAndroid::showBigNative(const SdkText& data) {
  SendMessageToAndroid(SendAndroid::showBigNative, data);
}
void VekSDKInterfaceAndroid::hideBigNative() { SendMessageToAndroid(SendAndroid::hideBigNative, kEmpty); }
bool VekSDKInterfaceAndroid::getFloatIconFlag() { return GetBool("getFloatIconFlag"); }
// The position travels inside the text together with the data.
void VekSDKInterfaceAndroid::ShowFloatIcon(float posx, float posy, const SdkText& data) {
  SendMessageToAndroid(SendAndroid::ShowFloatIcon, sdk_payloads::Position(posx, posy, data));
}
void VekSDKInterfaceAndroid::HideFloatIcon() { SendMessageToAndroid(SendAndroid::HideFloatIcon, kEmpty); }
bool VekSDKInterfaceAndroid::getNativeLucencyFlag() { return GetBool("getNativeLucencyFlag"); }
void VekSDKInterfaceAndroid::ShowNativeLucency(float posx, float posy, const SdkText& data) {
  SendMessageToAndroid(SendAndroid::ShowNativeLucency, sdk_payloads::Position(posx, posy, data));
}
void VekSDKInterfaceAndroid::HideNativeLucency() { SendMessageToAndroid(SendAndroid::HideNativeLucency, kEmpty); }
// Numbers are sent as decimal text; SelectmutualPush in the manager passes 2, which arrives as
// "2".
void VekSDKInterfaceAndroid::CentermutualPush(int valueType) {
  SendMessageToAndroid(SendAndroid::SelectmutualPush, std::to_string(valueType));
}
void VekSDKInterfaceAndroid::CrossPushAction(int type) {
  SendMessageToAndroid(SendAndroid::SelectCrossPush, std::to_string(type));
}
// Joins version and data with an underscore: version 3 with data "abc" gives "3_abc", and null
// data gives "3_". The version is a plain number, so the first underscore ends it even when the
// data contains more of them.
void VekSDKInterfaceAndroid::setGameArchive(int GameArchiveVersion, const SdkText& data) {
  SendMessageToAndroid(SendAndroid::setGameArchive, std::to_string(GameArchiveVersion) + "_" + data.value_or(""));
}
// Sends the bare version, with no underscore, because there is no data to separate from it.
void VekSDKInterfaceAndroid::getGameArchive(int GameArchiveVersion) {
  SendMessageToAndroid(SendAndroid::getGameArchive, std::to_string(GameArchiveVersion));
}
void VekSDKInterfaceAndroid::ClearGameArchive(int gameArchiveVersion) {
  SendMessageToAndroid(SendAndroid::ClearGameArchive, std::to_string(gameArchiveVersion));
}
// CustomEvent yields no payload when the event data is not JSON. Such an event is logged and
// dropped here, so it never reaches the activity.
void VekSDKInterfaceAndroid::UmCustomEvent(const SdkText& eventId, const SdkText& eventData) {
  const auto payload = sdk_payloads::CustomEvent(eventId, eventData);
  if (!payload) {
    Log::Error("VekSDKInterfaceAndroid: the data of event {0} is not JSON; the event was not sent", eventId.value_or(""));
    return;
  }
  SendMessageToAndroid(SendAndroid::UmCustomEvent, *payload);
}
void VekSDKInterfaceAndroid::UmRegisterEvent(const SdkText& eventName) {
  SendMessageToAndroid(SendAndroid::UmRegisterEvent, eventName);
}
void VekSDKInterfaceAndroid::setUserProperty(const SdkText& param) {
  SendMessageToAndroid(SendAndroid::setUserProperty, param);
}
void VekSDKInterfaceAndroid::setUserSetOnce(const SdkText& param) {
  SendMessageToAndroid(SendAndroid::setUserSetOnce, param);
}
void VekSDKInterfaceAndroid::setTrackUserAdd(const SdkText& param) {
  SendMessageToAndroid(SendAndroid::setTrackUserAdd, param);
}
void VekSDKInterfaceAndroid::showProtocol() { SendMessageToAndroid(SendAndroid::showProtocol, kEmpty); }
void VekSDKInterfaceAndroid::showUserAgreement() { SendMessageToAndroid(SendAndroid::showUserAgreement, kEmpty); }
void VekSDKInterfaceAndroid::getGameObbRes(const SdkText& version) {
  SendMessageToAndroid(SendAndroid::getGameObbRes, version);
}
void VekSDKInterfaceAndroid::getBlockedWords(const SdkText& words) {
  SendMessageToAndroid(SendAndroid::getBlockedWords, words);
}
// A failed call reads as 0, which a caller cannot tell from a real 0.
int VekSDKInterfaceAndroid::requestChannelValue() {
  return Guarded<int>("requestChannelValue", [] { return AndroidActivity::CallInt("requestChannelValue"); });
}
bool VekSDKInterfaceAndroid::isSingleGame() { return GetBool("isSingleGame"); }
bool VekSDKInterfaceAndroid::getCustomSwitch() { return GetBool("getCustomSwitch"); }
// The request goes out under the code OpenMoment; the method name and the code differ, so look for
// that code on the receiving side.
void VekSDKInterfaceAndroid::Openforum() { SendMessageToAndroid(SendAndroid::OpenMoment, kEmpty); }
// Read as a 64-bit value; 0 also stands for a failed call.
std::int64_t VekSDKInterfaceAndroid::getNewTime() {
  return Guarded<std::int64_t>("getNewTime", [] { return AndroidActivity::CallLong("getNewTime"); });
}

void VekSDKInterfaceAndroid::OpenMoreGame() { SendMessageToAndroid(SendAndroid::OpenMoreGame, kEmpty); }
bool VekSDKInterfaceAndroid::isSupportExit() { return GetBool("isSupportExit"); }
void VekSDKInterfaceAndroid::setVibrator(std::int64_t vibratorTime) {
  SendMessageToAndroid(SendAndroid::setVibrator, std::to_string(vibratorTime));
}
void VekSDKInterfaceAndroid::updateApk() { SendMessageToAndroid(SendAndroid::updateApk, kEmpty); }
// Function name and JSON argument are packed into one text, as the message has no second field.
void VekSDKInterfaceAndroid::callSpecialFinc(const SdkText& funname, const SdkText& json) {
  SendMessageToAndroid(SendAndroid::callSpecialFinc, sdk_payloads::SpecialFunction(funname, json));
}

}  // namespace game
