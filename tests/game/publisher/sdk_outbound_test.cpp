// What each facade request sends on the Android channel: the code, the text
// (null apart from ""), and the member order of JSON payloads.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "game/publisher/sdk/sdk_codes.h"
#include "tests/game/publisher/sdk_fixture.h"

namespace game {
namespace {

using testing_support::SdkFixture;
using Texts = std::vector<std::optional<std::string>>;

// One request, the code it sends under and the complete list of texts expected for that code, in
// sending order. The texts are optional so that a null text (std::nullopt) and an empty one ("")
// count as different results.
struct OutboundCase {
  const char* name;
  std::function<void(VekSDKManager&)> request;
  int code;
  Texts texts;
};

class SdkOutboundTest : public ::testing::TestWithParam<OutboundCase> {};

// The lists are compared whole, so one message too many, one too few or a changed order under the
// row's code fails just as a wrong text does.
TEST_P(SdkOutboundTest, SendsItsCodeAndText) {
  SdkFixture sdk;
  // Both flags are set before the request runs, so the interstitial and float icon rows start from
  // a true answer.
  sdk.Activity().SetBool("getIntersFlag", true);
  sdk.Activity().SetBool("getFloatIconFlag", true);
  GetParam().request(sdk.Sdk());
  EXPECT_EQ(sdk.Sent(GetParam().code), GetParam().texts);
}

// Sets six fields and leaves the rest to the builder, so the expected JSON covers both: roleLevel
// and serverName come out null, vip as "0" and power as "1". The quote in roleID checks the
// escaping, the name checks that non-ASCII text goes out unescaped, and -2 checks that the sign
// survives.
VEKUserExtraData RoleData() {
  VEKUserExtraDataBuilder b;
  b.data.dataType = 3;
  b.data.roleID = "id\"1";
  b.data.roleName = "名字";
  b.data.serverID = 7;
  b.data.moneyNum = -2;
  b.data.roleCreateTime = 5;
  return b.builder();
}

// Fills the callback slots, since these rows look only at what is sent.
const SdkAction none;

INSTANTIATE_TEST_SUITE_P(
    Codes, SdkOutboundTest,
    ::testing::Values(
        OutboundCase{"SplashBeforeAndAfterData",
                     [](VekSDKManager& m) {
                       // The repeated call matters: the first one on a fresh manager sends null,
                       // the same call after it sends "", and explicit data comes last.
                       m.ShowSplash(none, none, none, none);
                       m.ShowSplash(none, none, none, none);
                       m.ShowSplash("d", none, none, none, none);
                     },
                     SendAndroid::ShowSplash, Texts{std::nullopt, "", "d"}},
        OutboundCase{"BannerMembersInOrder", [](VekSDKManager& m) { m.ShowBanners("top", "x", none, none, none, none); },
                     SendAndroid::BannerAD, Texts{R"({"postion":"top","data":"x"})"}},
        OutboundCase{"BannerWithoutDataCarriesNull", [](VekSDKManager& m) { m.ShowBanner("top", none, none, none, none); },
                     SendAndroid::BannerAD, Texts{R"({"postion":"top","data":null})"}},
        OutboundCase{"EventWithAndWithoutData",
                     [](VekSDKManager& m) {
                       m.UmCustomeEvent("start");
                       // A single string is wrapped in an object under the event's own id, giving
                       // {"level":"a\"b"}.
                       m.UmCustomeEvents("level", "a\"b");
                       // "k1" is given before "a" on purpose: a container that sorted its keys
                       // would break the expected order.
                       m.UmCustomeEventDictionary("d", {{"k1", "v1"}, {"a", "v2"}});
                     },
                     SendAndroid::UmCustomEvent,
                     Texts{R"({"eventId":"start"})", R"({"eventId":"level","data":{"level":"a\"b"}})",
                           R"({"eventId":"d","data":{"k1":"v1","a":"v2"}})"}},
        OutboundCase{"ArchiveVersionAndData", [](VekSDKManager& m) { m.SetGameArchive(2, "abc", nullptr); },
                     SendAndroid::setGameArchive, Texts{"2_abc"}},
        OutboundCase{"VibratorMilliseconds", [](VekSDKManager& m) { m.setVibrator(1500); }, SendAndroid::setVibrator,
                     Texts{"1500"}},
        OutboundCase{"BlockedWordsDefault",
                     [](VekSDKManager& m) {
                       // Null and empty both turn into "default"; only a text with content is
                       // passed through.
                       m.GetBlockedWords(std::nullopt, nullptr);
                       m.GetBlockedWords("", nullptr);
                       m.GetBlockedWords("bad", nullptr);
                     },
                     SendAndroid::getBlockedWords, Texts{"default", "default", "bad"}},
        OutboundCase{"SpecialFunctionWithoutData",
                     [](VekSDKManager& m) {
                       // Absent data drops the member altogether, whereas the banner row above
                       // writes it as null. Data that looks like JSON stays a string: {"a":1} is
                       // escaped and not nested as an object.
                       m.callSpecialFinc(CallSpecialFinc::STORESHARE, std::nullopt);
                       m.callSpecialFinc("f", "{\"a\":1}");
                     },
                     SendAndroid::callSpecialFinc,
                     Texts{R"({"funname":"StoreShare"})", R"({"funname":"f","data":"{\"a\":1}"})"}},
        OutboundCase{"FloatIconPosition",
                     [](VekSDKManager& m) { m.ShowFloatIcon(1.5f, -2, "i", none, none, none, none); },
                     SendAndroid::ShowFloatIcon, Texts{R"({"PosX":1.5,"PosY":-2.0,"data":"i"})"}},
        OutboundCase{"MutualPushValues",
                     [](VekSDKManager& m) {
                       // The three methods share one code and differ only in their text, so one
                       // list holds them in call order.
                       m.CentermutualPush();
                       m.SelectmutualPush();
                       m.HiddenMutualPush();
                     },
                     SendAndroid::SelectmutualPush, Texts{"1", "2", "3"}},
        OutboundCase{"RoleDataFieldsInOrder", [](VekSDKManager& m) {
                       // RoleData leaves roleLevelUpTime unset and the expected JSON takes it from
                       // the clock, so the pin has to come before the data is built and sent.
                       engine::WallClock::Pin(86'400'000);
                       m.submitExtraData(RoleData());
                     },
                     SendAndroid::submitExtraData,
                     Texts{R"({"dataType":3,"roleID":"id\"1","roleName":"名字","roleLevel":null,"serverID":7,)"
                           R"("serverName":null,"moneyNum":-2,"roleCreateTime":5,"roleLevelUpTime":86400000,)"
                           R"("vip":"0","roleGender":0,"professionID":"1","professionName":"1","power":"1",)"
                           R"("partyID":"1","partyName":"1"})"}},
        OutboundCase{"InterstitialPassesItsFlag", [](VekSDKManager& m) { m.ShowInters("i", none, none, none, none); },
                     SendAndroid::ShowInterVideo, Texts{"i"}},
        OutboundCase{"UpdateCheck", [](VekSDKManager& m) { m.updateApk(); }, SendAndroid::updateApk, Texts{""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes straight to the channel, because the facade calls above build their own valid JSON from
// plain strings and could not pass broken data.
TEST(SdkOutboundEventTest, EventDataThatIsNotJsonIsLoggedAndNotSent) {
  SdkFixture sdk;
  engine::ScopedLogCapture log;
  // Forgets the calls recorded so far, so that the empty list below speaks for this event alone.
  sdk.Activity().ClearCalls();
  sdk.Sdk().Channel().UmCustomEvent("e", "{not json");
  EXPECT_TRUE(sdk.Sent(SendAndroid::UmCustomEvent).empty());
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "the data of event e is not JSON"));
}

}  // namespace
}  // namespace game
