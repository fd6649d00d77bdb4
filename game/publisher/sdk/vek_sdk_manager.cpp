/*
 * Gives the game one entry point for publisher requests and passes them to the channel chosen in
 * GameSetting. Instance creates the manager object on first use, and Channel creates the channel
 * on first use; both are kept in the shared SdkStatics. Requests with a result first store a
 * handler on the channel and then send, because a channel may answer inside the call. Ads go
 * through AdRequest; rewarded and hidden videos go through VideoRequest, which also tracks the end
 * of the request and the frozen time scale. A new request of the same kind replaces the handler of
 * the earlier one.
 */
#include "game/publisher/sdk/vek_sdk_manager.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/input/input_manager.h"
#include "engine/platform/application.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "game/publisher/sdk/game_setting.h"
#include "game/publisher/sdk/sdk_json.h"
#include "game/publisher/sdk/sdk_payloads.h"
#include "game/publisher/sdk/sdk_statics.h"
#include "game/publisher/sdk/toast_mgr.h"
#include "game/publisher/sdk/vek_sdk_callback.h"
#include "game/publisher/sdk/vek_sdk_interface_android.h"
#include "game/publisher/sdk/vek_sdk_interface_no_ad.h"

namespace game {

using engine::Log;

namespace {
// Callbacks are optional: an empty one is skipped.
void Run(const SdkAction& action) {
  if (action) action();
}
}  // namespace

// The pointer is stored before InitCallback runs, so a call to Instance from there finds this
// manager instead of creating a second one. MakePersistent keeps the object across scene changes,
// which matters because OnDestroy quits the application.
VekSDKManager& VekSDKManager::Instance() {
  SdkStatics& sdk = Sdk();
  if (!sdk.instance) {
    engine::World& world = engine::World::Get();
    engine::GameObject& go = world.CreateGameObject("VekSDKManager");
    sdk.instance = &go.AddComponent<VekSDKManager>();
    VekSDKCallback::InitCallback();
    world.MakePersistent(go);
  }
  return *sdk.instance;
}

// The channel type is read only while no channel exists; changing the setting later does not
// replace a channel already built. If a constructor throws, sdk.channel stays empty and the next
// request tries again.
VekSDKInterface& VekSDKManager::Channel() {
  SdkStatics& sdk = Sdk();
  if (!sdk.channel) {
    switch (GameSetting::Instance().appChannelType) {
      case ChannelType::NoAd: sdk.channel = std::make_unique<VekSDKInterfaceNoAd>(); break;
      case ChannelType::TiKTok:
        Log::Error("VekSDKInterface: the channel TiKTok has no implementation in this build; every request will fail");
        sdk.channel = std::make_unique<VEKSDKInterfaceManager>();
        break;
      // Any type other than NoAd and TiKTok uses the Android activity.
      default: sdk.channel = std::make_unique<VekSDKInterfaceAndroid>(); break;
    }
  }
  // Logged for each request. The instance may not exist yet, hence the check before its name is
  // read.
  Log::Info("VekSDKInterface:{0}", sdk.instance ? sdk.instance->gameObject().Name() : std::string());
  return *sdk.channel;
}

// ---------------------------------------------------------------- account

void VekSDKManager::Login() {
  Log::Info("VekSDK version {0}", kVersion);
  // A second login while logged in sends nothing and runs no callback.
  if (IsLogin) {
    Log::Info("玩家已经登录");
    return;
  }
  Channel().Login();
}

// IsLogin is not changed here; clearing it is left to the logout itself, as
// VekSDKInterfaceNoAd::Logout does.
void VekSDKManager::LogOut() {
  if (IsLogin) Channel().Logout();
}

void VekSDKManager::SwitchAccount() {
  if (IsLogin)
    Channel().switchAccount();
  else
    Log::Info("玩家未登录，请直接登录账号，无需切换账号");
}

// Unlike LogOut and SwitchAccount, this and Exit do not ask whether the player is logged in.
void VekSDKManager::submitExtraData(const VEKUserExtraData& userExtraData) { Channel().submitExtraData(userExtraData); }
void VekSDKManager::Exit() { Channel().Exit(); }

// ---------------------------------------------------------------- ads

std::function<void(const AdParams&)> VekSDKManager::StatusHandler(int adType, AdCallbacks callbacks,
                                                                  bool loadFailedFails) {
  // The handler owns its callbacks and stays on the channel until another request replaces it, so
  // it can run several times, once for each status. Statuses of another ad type are ignored.
  // AD_LOAD_FAILED counts as a failed show only if loadFailedFails is set: for a banner it runs
  // onAdShowFailed, for an interstitial it does nothing.
  return [adType, callbacks = std::move(callbacks), loadFailedFails](const AdParams& ad) {
    if (ad.adType != adType) return;
    switch (ad.adStatus) {
      case AdParams::AD_SHOW_SUCCESS: Run(callbacks.onAdShowSuccess); break;
      case AdParams::AD_SHOW_FAILED: Run(callbacks.onAdShowFailed); break;
      case AdParams::AD_CLICK: Run(callbacks.onAdClicked); break;
      case AdParams::AD_CLOSE: Run(callbacks.OnAdClosed); break;
      case AdParams::AD_LOAD_FAILED:
        if (loadFailedFails) Run(callbacks.onAdShowFailed);
        break;
      default: break;
    }
  };
}

// Common path of the non-video ads: install the status handler, check availability, show, then
// clear the pending text. The handler goes in first so that a status raised inside show already
// reaches it. A null flag means that the ad type has no availability check.
void VekSDKManager::AdRequest(int adType, AdDelegate delegate, bool (VekSDKInterface::*flag)(),
                              const std::function<void(VekSDKInterface&, const SdkText&)>& show, SdkText& pending,
                              AdCallbacks callbacks) {
  // Splash and banner are requested without an availability flag, so a failed load becomes known
  // only through the status and is reported as a failed show.
  const bool loadFailedFails = adType == AdParams::AD_TYPE_SPLASH || adType == AdParams::AD_TYPE_BANNER;
  // Copied before callbacks is moved into the handler on the way to the channel; reading it
  // afterwards would find a moved-from function.
  const SdkAction failed = callbacks.onAdShowFailed;
  VekSDKInterface& channel = Channel();
  channel.*delegate = StatusHandler(adType, std::move(callbacks), loadFailedFails);
  // An unavailable ad reports a failed show without asking the channel to show anything. The
  // pending text is not cleared on this path, so a later request without data of its own would
  // still use it.
  if (flag && !(channel.*flag)()) {
    Run(failed);
    return;
  }
  show(channel, pending);
  // The text belongs to one request; the next one without data starts from an empty text.
  pending = std::string();
}

// Stores the data as the pending text and continues in the overload without data. The data
// overloads of the other ad types work the same way.
void VekSDKManager::ShowSplash(const SdkText& data, SdkAction a, SdkAction b, SdkAction c, SdkAction d) {
  splashData = data;
  ShowSplash(std::move(a), std::move(b), std::move(c), std::move(d));
}
// Uses whatever splashData holds at the time. The four actions fill AdCallbacks in the order
// given.
void VekSDKManager::ShowSplash(SdkAction a, SdkAction b, SdkAction c, SdkAction d) {
  AdRequest(AdParams::AD_TYPE_SPLASH, &VekSDKInterface::OnSplashResult, nullptr,
            [](VekSDKInterface& ch, const SdkText& data) { ch.ShowSplash(data); }, splashData,
            {std::move(a), std::move(b), std::move(c), std::move(d)});
}

void VekSDKManager::ShowBanners(const SdkText& msg, const SdkText& data, SdkAction a, SdkAction b, SdkAction c,
                                SdkAction d) {
  bannerData = data;
  ShowBanner(msg, std::move(a), std::move(b), std::move(c), std::move(d));
}
// msg is captured by reference, which holds because AdRequest runs the lambda before it returns
// and does not keep it.
void VekSDKManager::ShowBanner(const SdkText& msg, SdkAction a, SdkAction b, SdkAction c, SdkAction d) {
  AdRequest(AdParams::AD_TYPE_BANNER, &VekSDKInterface::OnBannerResult, nullptr,
            [&msg](VekSDKInterface& ch, const SdkText& data) { ch.ShowBanner(msg, data); }, bannerData,
            {std::move(a), std::move(b), std::move(c), std::move(d)});
}
// Hiding leaves the status handler in place, so a close status that follows still reaches the
// callbacks of the last ShowBanner.
void VekSDKManager::HidenBanner() { Channel().HideBanner(); }

bool VekSDKManager::IsInterFlag() { return Channel().getIntersFlag(); }
void VekSDKManager::ShowInters(const SdkText& data, SdkAction a, SdkAction b, SdkAction c, SdkAction d) {
  intersData = data;
  ShowInters(std::move(a), std::move(b), std::move(c), std::move(d));
}
// AdRequest asks getIntersFlag itself, so callers need not call IsInterFlag first.
void VekSDKManager::ShowInters(SdkAction a, SdkAction b, SdkAction c, SdkAction d) {
  AdRequest(AdParams::AD_TYPE_INTERSTITIAL, &VekSDKInterface::OnIntersResult, &VekSDKInterface::getIntersFlag,
            [](VekSDKInterface& ch, const SdkText& data) { ch.ShowInters(data); }, intersData,
            {std::move(a), std::move(b), std::move(c), std::move(d)});
}

bool VekSDKManager::IsBigNativeFlag() { return Channel().getBigNativeFlag(); }
void VekSDKManager::ShowBigNative(const SdkText& data, SdkAction a, SdkAction b, SdkAction c, SdkAction d) {
  bigNativeData = data;
  ShowBigNative(std::move(a), std::move(b), std::move(c), std::move(d));
}
void VekSDKManager::ShowBigNative(SdkAction a, SdkAction b, SdkAction c, SdkAction d) {
  AdRequest(AdParams::AD_TYPE_NATIVEBIG, &VekSDKInterface::OnNativeResult, &VekSDKInterface::getBigNativeFlag,
            [](VekSDKInterface& ch, const SdkText& data) { ch.showBigNative(data); }, bigNativeData,
            {std::move(a), std::move(b), std::move(c), std::move(d)});
}
void VekSDKManager::HidenBigNative() { Channel().hideBigNative(); }

bool VekSDKManager::getFloatIconFlag() { return Channel().getFloatIconFlag(); }
void VekSDKManager::ShowFloatIcon(float x, float y, const SdkText& data, SdkAction a, SdkAction b, SdkAction c,
                                  SdkAction d) {
  floatIconData = data;
  ShowFloatIcon(x, y, std::move(a), std::move(b), std::move(c), std::move(d));
}
// The position is captured by value and goes straight to the channel; only the data is kept as
// pending text.
void VekSDKManager::ShowFloatIcon(float x, float y, SdkAction a, SdkAction b, SdkAction c, SdkAction d) {
  AdRequest(AdParams::AD_TYPE_FLOAT_ICON, &VekSDKInterface::OnFloatIconResult, &VekSDKInterface::getFloatIconFlag,
            [x, y](VekSDKInterface& ch, const SdkText& data) { ch.ShowFloatIcon(x, y, data); }, floatIconData,
            {std::move(a), std::move(b), std::move(c), std::move(d)});
}
void VekSDKManager::HidenFloatIcon() { Channel().HideFloatIcon(); }

bool VekSDKManager::getNativeLucencyFlag() { return Channel().getNativeLucencyFlag(); }
void VekSDKManager::ShowNativeLucency(float x, float y, const SdkText& data, SdkAction a, SdkAction b, SdkAction c,
                                      SdkAction d) {
  nativeLucencyData = data;
  ShowNativeLucency(x, y, std::move(a), std::move(b), std::move(c), std::move(d));
}
// Has its own result handler, OnNativeLucencyResult, so it does not displace the callbacks of a
// big native ad.
void VekSDKManager::ShowNativeLucency(float x, float y, SdkAction a, SdkAction b, SdkAction c, SdkAction d) {
  AdRequest(AdParams::AD_TYPE_NATIVE_LUCENCY, &VekSDKInterface::OnNativeLucencyResult,
            &VekSDKInterface::getNativeLucencyFlag,
            [x, y](VekSDKInterface& ch, const SdkText& data) { ch.ShowNativeLucency(x, y, data); }, nativeLucencyData,
            {std::move(a), std::move(b), std::move(c), std::move(d)});
}
void VekSDKManager::HideNativeLucency() { Channel().HideNativeLucency(); }

// ---------------------------------------------------------------- videos

// One rewarded or hidden video request: its success or fail runs at most once,
// and the time scale it froze is restored once.
struct VekSDKManager::RewardRequest {
  SdkAction success, fail;
  // Set once the request is over; later result codes are then ignored.
  bool ended = false;
  // True while this request is the one that must bring the time scale back.
  bool froze = false;
  // The time scale to return to, taken before the freeze.
  float foundScale = 1;

  // froze is cleared first, so a second call does nothing. The scale is written back only if it is
  // still 0: with 1 found before the video, a callback that sets 0.5 keeps 0.5, while an untouched
  // 0 goes back to 1.
  void Restore() {
    if (!froze) return;
    froze = false;
    if (engine::Time::TimeScale() == 0) engine::Time::SetTimeScale(foundScale);
  }
  // Runs `action` (success or fail) as the end of the request, then restores the time scale.
  void End(const SdkAction& action) {
    // Set before the action runs, so a repeated result raised from inside the action cannot run
    // success or fail again.
    ended = true;
    try {
      Run(action);
    } catch (...) {
      // Without this, a throwing callback would leave the game frozen at scale 0.
      Restore();
      throw;
    }
    Restore();
  }
};

// Common path of both video kinds; rewarded selects the flag, the show call and whether time is
// frozen. Success and fail come from the result code, while the AdCallbacks follow the ad status
// separately. Both kinds share OnVideoResult and OnRewardVideo, so starting either one takes over
// the handlers of the other.
void VekSDKManager::VideoRequest(bool rewarded, SdkText& pending, SdkAction success, SdkAction fail,
                                 AdCallbacks callbacks) {
  VekSDKInterface& channel = Channel();
  // Taken before its handlers are replaced, which lets it go.
  const std::shared_ptr<RewardRequest> replaced = _waitingReward.lock();
  // Shared because the result handler must keep the request alive after this method returns;
  // _waitingReward only observes it.
  auto request = std::make_shared<RewardRequest>();
  request->success = std::move(success);
  request->fail = std::move(fail);
  // Kept as a copy, since callbacks is moved away on the next line.
  const SdkAction showFailed = callbacks.onAdShowFailed;
  // False: a failed load runs no callback here.
  channel.OnVideoResult = StatusHandler(AdParams::AD_TYPE_VIDEO, std::move(callbacks), false);
  // "1" ends the request with success and "0" with fail. Any other code, or null, only restores
  // the time scale and leaves the request open, so a "1" that arrives later still grants the
  // reward.
  channel.OnRewardVideo = [request](const SdkText& code) {
    if (request->ended) return;
    if (code == "1")
      request->End(request->success);
    else if (code == "0")
      request->End(request->fail);
    else
      request->Restore();
  };
  const bool available = rewarded ? channel.getVideoFlag() : channel.getHiddenVideoFlag();
  // Nothing is frozen yet at this point, so there is no scale to restore. The order is the
  // failed-show callback, the toast, then fail; the pending text stays.
  if (!available) {
    Run(showFailed);
    ToastMgr::Instance().Show(kNoAdsToast, nullptr);
    // Marked before fail runs, so a result code that arrives later is ignored.
    request->ended = true;
    Run(request->fail);
    return;
  }
  // Only rewarded videos stop the game; a hidden video leaves the time scale alone.
  if (rewarded) {
    request->foundScale = engine::Time::TimeScale();
    // With an earlier video still frozen, TimeScale reads 0 and would be the wrong value to return
    // to. If the game ran at 1, the first request holds 1; this one takes it over, and clearing
    // the old froze leaves a single request in charge of restoring.
    if (replaced && replaced->froze) {
      request->foundScale = replaced->foundScale;  // what the game ran at before the first video
      replaced->froze = false;
    }
    request->froze = true;
    _waitingReward = request;
    // Frozen before the send because the NoAd channel answers inside ShowReward: End then finds
    // froze set and restores the scale before the call returns. Freezing after the send would stop
    // the game with no result left to restart it.
    engine::Time::SetTimeScale(0);
  }
  // The text is taken and cleared before the send, so a callback that runs inside it can set data
  // for the next video without losing it.
  const SdkText data = pending;
  pending = std::string();
  const bool sent = rewarded ? channel.ShowReward(data) : channel.ShowHiddenVideo(data);
  // On Android, false means that the call threw. The ended check covers a request whose result
  // already arrived during the send.
  if (!sent && !request->ended) {
    // No result will come: the request ends now, granting nothing.
    request->ended = true;
    // Has no effect for a hidden video, whose froze was never set.
    request->Restore();
  }
}

bool VekSDKManager::IsVideoFlag() { return Channel().getVideoFlag(); }
void VekSDKManager::ShowReward(const SdkText& data, SdkAction success, SdkAction fail, SdkAction a, SdkAction b,
                               SdkAction c, SdkAction d) {
  rewardData = data;
  ShowReward(std::move(success), std::move(fail), std::move(a), std::move(b), std::move(c), std::move(d));
}
// The true selects the rewarded path, so the game stands still until a result code arrives or the
// send fails.
void VekSDKManager::ShowReward(SdkAction success, SdkAction fail, SdkAction a, SdkAction b, SdkAction c, SdkAction d) {
  VideoRequest(true, rewardData, std::move(success), std::move(fail),
               {std::move(a), std::move(b), std::move(c), std::move(d)});
}

bool VekSDKManager::IsHiddenVideoFlag() { return Channel().getHiddenVideoFlag(); }
void VekSDKManager::ShowHidenVideo(const SdkText& data, SdkAction success, SdkAction fail, SdkAction a, SdkAction b,
                                   SdkAction c, SdkAction d) {
  hidenVideoData = data;
  ShowHidenVideo(std::move(success), std::move(fail), std::move(a), std::move(b), std::move(c), std::move(d));
}
// Same path with false: the hidden video flag is asked, and time keeps running.
void VekSDKManager::ShowHidenVideo(SdkAction success, SdkAction fail, SdkAction a, SdkAction b, SdkAction c,
                                   SdkAction d) {
  VideoRequest(false, hidenVideoData, std::move(success), std::move(fail),
               {std::move(a), std::move(b), std::move(c), std::move(d)});
}

// ---------------------------------------------------------------- the rest

void VekSDKManager::CentermutualPush() { Channel().CentermutualPush(1); }
// CentermutualPush, SelectmutualPush and HiddenMutualPush share one channel request and differ
// only in the number: 1, 2 and 3.
void VekSDKManager::SelectmutualPush() { Channel().CentermutualPush(2); }
void VekSDKManager::HiddenMutualPush() { Channel().CentermutualPush(3); }
void VekSDKManager::CrossPushAction(int type) { Channel().CrossPushAction(type); }
void VekSDKManager::OpenMoreGame() { Channel().OpenMoreGame(); }

// Wraps the callback so that it receives the "gameArchive" value instead of the whole result.
// {"gameArchive":"abc"} gives abc, an object or number gives its JSON text, and a missing or null
// value gives nullopt. A result that is not a JSON object is logged and the callback does not run.
VekSDKManager::TextCallback VekSDKManager::ArchiveHandler(TextCallback callback) {
  return [callback = std::move(callback)](const SdkText& msg) {
    // The last argument turns parse exceptions off, so malformed text gives a discarded value. A
    // null message gives a JSON null; the object check below rejects both.
    const sdk_json::Json json = msg ? sdk_json::Json::parse(*msg, nullptr, false) : sdk_json::Json();
    if (json.is_discarded() || !json.is_object()) {
      Log::Error("VekSDKManager: the game archive result is not a JSON object; dropped");
      return;
    }
    // Checked after the parse, so a malformed result is logged even when nobody waits for it.
    if (!callback) return;
    const auto it = json.find("gameArchive");
    if (it == json.end() || it->is_null())
      callback(std::nullopt);
    else
      callback(it->is_string() ? it->get<std::string>() : sdk_json::Dump(*it));
  };
}

// Set, get and clear share OnGameArchiveResult. Starting one while another is waiting sends both
// results to the newer callback, so callers should wait for one result before the next request.
void VekSDKManager::SetGameArchive(int id, const SdkText& data, TextCallback callback) {
  VekSDKInterface& channel = Channel();
  channel.OnGameArchiveResult = ArchiveHandler(std::move(callback));
  channel.setGameArchive(id, data);
}
void VekSDKManager::GetGameArchive(int id, TextCallback callback) {
  VekSDKInterface& channel = Channel();
  channel.OnGameArchiveResult = ArchiveHandler(std::move(callback));
  channel.getGameArchive(id);
}
void VekSDKManager::ClearGameArchive(int id, TextCallback callback) {
  VekSDKInterface& channel = Channel();
  channel.OnGameArchiveResult = ArchiveHandler(std::move(callback));
  channel.ClearGameArchive(id);
}

// Sends the event with null data, as opposed to an empty dictionary.
void VekSDKManager::UmCustomeEvent(const SdkText& eventId) { Channel().UmCustomEvent(eventId, std::nullopt); }
// The event id is also the key of the single entry: id "level" with label "3" sends the pair level
// and 3.
void VekSDKManager::UmCustomeEvents(const SdkText& eventId, const SdkText& label) {
  Channel().UmCustomEvent(eventId, sdk_payloads::Dictionary({{eventId, label}}));
}
// The pairs become one text through Dictionary, the same form that UmCustomeEvents uses for its
// single pair.
void VekSDKManager::UmCustomeEventDictionary(const SdkText& eventId,
                                             const std::vector<std::pair<SdkText, SdkText>>& eventData) {
  Channel().UmCustomEvent(eventId, sdk_payloads::Dictionary(eventData));
}

void VekSDKManager::showProtocol() { Channel().showProtocol(); }
void VekSDKManager::showUserAgreement() { Channel().showUserAgreement(); }
// The wrapper is installed even for an empty callback, so the result is then dropped quietly and
// no longer reaches the callback of an earlier request.
void VekSDKManager::getGameObbRes(const SdkText& version, TextCallback callback) {
  VekSDKInterface& channel = Channel();
  channel.OnResourceResult = [callback = std::move(callback)](const SdkText& msg) {
    if (callback) callback(msg);
  };
  channel.getGameObbRes(version);
}
void VekSDKManager::GetBlockedWords(const SdkText& str, std::function<void(bool, bool)> callback) {
  VekSDKInterface& channel = Channel();
  channel.OnBlockedWordsResult = [callback = std::move(callback)](bool reqSuccess, bool isContain) {
    if (callback) callback(reqSuccess, isContain);
  };
  // Null and empty text are both replaced by "default", so the channel receives a non-empty text.
  channel.getBlockedWords(str && !str->empty() ? str : SdkText("default"));
}
int VekSDKManager::RequestChannelValue() { return Channel().requestChannelValue(); }
bool VekSDKManager::isSingleGame() { return Channel().isSingleGame(); }
bool VekSDKManager::getCustomSwitch() { return Channel().getCustomSwitch(); }
std::int64_t VekSDKManager::getNewTime() { return Channel().getNewTime(); }
bool VekSDKManager::isSupportExit() { return Channel().isSupportExit(); }
void VekSDKManager::setOpenforum() { Channel().Openforum(); }
void VekSDKManager::setVibrator(std::int64_t milliseconds) { Channel().setVibrator(milliseconds); }
void VekSDKManager::updateApk() { Channel().updateApk(); }
void VekSDKManager::callSpecialFinc(const SdkText& funname, const SdkText& json) {
  Channel().callSpecialFinc(funname, json);
}

// Neither the NoAd nor the Android channel overrides this request or those below up to
// showSideBar, so with either of them the base class VEKSDKInterfaceManager answers.
void VekSDKManager::ShowAchievementUI() { Channel().ShowAchievementUI(); }
void VekSDKManager::SetAchievementProgress(const SdkText& achievementId, int progress) {
  Channel().SetAchievementProgress(achievementId, progress);
}
void VekSDKManager::HideAchievementUI() { Channel().HideAchievementUI(); }
void VekSDKManager::ShowLeaderboards() { Channel().ShowLeaderboards(); }
void VekSDKManager::SetLeaderboardsProgress(const SdkText& rankingId, int progress) {
  Channel().SetLeaderboardsProgress(rankingId, progress);
}
void VekSDKManager::HideLeaderboards() { Channel().HideLeaderboards(); }
void VekSDKManager::Rate(const SdkText& appId) { Channel().Rate(appId); }
void VekSDKManager::CopyCommentContent() { Channel().CopyCommentContent(); }
void VekSDKManager::GameCenter() { Channel().GameCenter(); }
// The callback is handed over to the channel, and nothing is kept in the manager; the same holds
// for the actions of the grid game, recorder and side bar requests.
void VekSDKManager::CreateShortcut(std::function<void(bool)> csCallback) {
  Channel().CreateShortcut(std::move(csCallback));
}
void VekSDKManager::FollowUserProfile(std::function<void(bool)> csCallback) {
  Channel().FollowUserProfile(std::move(csCallback));
}
void VekSDKManager::showGridGame(int type, int sizeType, float top, float left, SdkAction Show, SdkAction Close,
                                 SdkAction Error, SdkAction Click) {
  Channel().showGridGame(type, sizeType, top, left, std::move(Show), std::move(Close), std::move(Error),
                         std::move(Click));
}
void VekSDKManager::hideGridGame(int type) { Channel().hideGridGame(type); }
void VekSDKManager::startVRecorder(int maxtime, SdkAction onSuccess, SdkAction onFail) {
  Channel().startVRecorder(maxtime, std::move(onSuccess), std::move(onFail));
}
void VekSDKManager::stopVRecorder(SdkAction onSuccess, SdkAction onFail) {
  Channel().stopVRecorder(std::move(onSuccess), std::move(onFail));
}
void VekSDKManager::shareVRecorder(SdkAction onSuccess, SdkAction onFail) {
  Channel().shareVRecorder(std::move(onSuccess), std::move(onFail));
}
void VekSDKManager::showSideBar(SdkAction onSuccess, SdkAction onFail) {
  Channel().showSideBar(std::move(onSuccess), std::move(onFail));
}

// The cast drops the fraction: a width of 1079.9 gives 1079. getHeight does the same.
int VekSDKManager::getWidth() const { return static_cast<int>(engine::ui::EventSystem::CurrentScreenSize().x); }
int VekSDKManager::getHeight() const { return static_cast<int>(engine::ui::EventSystem::CurrentScreenSize().y); }

// ---------------------------------------------------------------- lifecycle

void VekSDKManager::Update() {
  // The keys are read on Android only; on other platforms the game must call Exit itself.
  if (engine::Application::Platform() != "Android") return;
  engine::input::InputManager* input = engine::input::InputManager::Existing();
  // There may be no input manager yet; the keys are then skipped for this frame.
  if (!input) return;
  // Exit asks the channel to leave and does not quit the application directly.
  if (input->GetKeyDown(engine::input::KeyCode::Escape)) Exit();
  if (input->GetKeyDown(engine::input::KeyCode::Home)) Exit();
}

// Destroying this component ends the whole application, so the manager's object must not be
// removed while the game is meant to go on.
void VekSDKManager::OnDestroy() { engine::Application::Quit(); }

}  // namespace game
