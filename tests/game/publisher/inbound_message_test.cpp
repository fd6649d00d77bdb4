// The SDK's inbound messages: the pure reader (its table is also the seed
// corpus of the sdk_message fuzz harness, tests/fuzz/corpus/sdk_message), and
// what the receiver does with each type.
#include "game/publisher/sdk/inbound_message.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/publisher/sdk/vek_sdk_callback.h"
#include "tests/game/publisher/sdk_fixture.h"

namespace game {
namespace {

// Checks first how a JSON text becomes a message or an error, then what a delivered message does
// to the login state and the handlers. The table cases call ParseInboundMessage directly, without
// an engine. The receiver tests set handlers on the channel, pass a text through
// SdkFixture::Receive, which posts it and runs one frame, and then look at what the handlers
// recorded, at IsLogin or at the log. A text that the reader rejects must get no further than an
// error line.
struct InboundCase {
  const char* name;
  const char* text;
  bool accepted;
  // Rejected rows leave type and msg at their defaults, since the test returns before comparing
  // them.
  std::int32_t type = 0;
  SdkText msg = std::nullopt;
};

class InboundReaderTest : public ::testing::TestWithParam<InboundCase> {};

TEST_P(InboundReaderTest, ReadsOrRejects) {
  const InboundCase& c = GetParam();
  const InboundParse parsed = ParseInboundMessage(c.text);
  // An ASSERT, because the lines below dereference the message and must not run when an expected
  // one is absent.
  ASSERT_EQ(parsed.message.has_value(), c.accepted) << parsed.error;
  if (!c.accepted) {
    EXPECT_FALSE(parsed.error.empty());
    return;
  }
  EXPECT_EQ(parsed.message->type, c.type);
  EXPECT_EQ(parsed.message->msg, c.msg);
}

// The type may be a JSON integer or a string of digits with an optional minus, within 32 bits:
// 2147483647 passes and 2147483648 fails, as do 2.0, "+2" and " 2". The msg key must be present,
// but null is accepted and read as nullopt; a value that is not a string becomes its compact JSON
// text, so 1.5 gives "1.5". Types 13 and 14 also have their msg checked, so a bad payload rejects
// the whole message. The case names become test names, so they must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Envelopes, InboundReaderTest,
    ::testing::Values(
        InboundCase{"LoginWithEmptyMsg", R"({"type":2,"msg":""})", true, 2, ""},
        InboundCase{"RewardAsNumber", R"({"type":7,"msg":"1"})", true, 7, "1"},
        InboundCase{"RewardTypeAsString", R"({"type":"7","msg":"0"})", true, 7, "0"},
        InboundCase{"RewardCodeAsNumber", R"({"type":7,"msg":2})", true, 7, "2"},
        InboundCase{"NegativeTypeString", R"({"type":"-3","msg":"x"})", true, -3, "x"},
        InboundCase{"MsgNull", R"({"type":4,"msg":null})", true, 4, std::nullopt},
        InboundCase{"MsgBoolean", R"({"type":11,"msg":true})", true, 11, "true"},
        InboundCase{"MsgFraction", R"({"type":16,"msg":1.5})", true, 16, "1.5"},
        InboundCase{"MsgObjectCompact", R"({"type":8,"msg":{ "a" : [1, 2] }})", true, 8, R"({"a":[1,2]})"},
        InboundCase{"TypeMax", R"({"msg":"","type":2147483647})", true, 2147483647, ""},
        InboundCase{"BlockedWords", R"({"type":13,"msg":"TRUE_false_more"})", true, 13, "TRUE_false_more"},
        InboundCase{"AdResultAsText", R"({"type":14,"msg":"{\"adType\":\"4\",\"adStatus\":505}"})", true, 14,
                    R"({"adType":"4","adStatus":505})"},
        InboundCase{"AdResultAsObject", R"({"type":14,"msg":{"adStatus":504}})", true, 14, R"({"adStatus":504})"},
        InboundCase{"NotJson", R"({"type":2,)", false},
        InboundCase{"NotAnObject", R"([2,""])", false},
        InboundCase{"NoType", R"({"msg":""})", false},
        InboundCase{"NoMsg", R"({"type":2})", false},
        InboundCase{"TypeFraction", R"({"type":2.0,"msg":""})", false},
        InboundCase{"TypeExponent", R"({"type":"2e0","msg":""})", false},
        InboundCase{"TypeBlank", R"({"type":" 2","msg":""})", false},
        InboundCase{"TypePlus", R"({"type":"+2","msg":""})", false},
        InboundCase{"TypeMinusAlone", R"({"type":"-","msg":""})", false},
        InboundCase{"TypeOverflow", R"({"type":2147483648,"msg":""})", false},
        InboundCase{"TypeStringOverflow", R"({"type":"-2147483649","msg":""})", false},
        InboundCase{"TypeBoolean", R"({"type":true,"msg":""})", false},
        InboundCase{"BlockedWordsOnePart", R"({"type":13,"msg":"true"})", false},
        InboundCase{"BlockedWordsNotBoolean", R"({"type":13,"msg":"true_yes"})", false},
        InboundCase{"AdResultNotAnObject", R"({"type":14,"msg":"[4]"})", false},
        InboundCase{"AdTypeNotAnInteger", R"({"type":14,"msg":"{\"adType\":\"four\"}"})", false},
        InboundCase{"AdStatusFraction", R"({"type":14,"msg":"{\"adType\":4,\"adStatus\":504.5}"})", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The table compares type and msg; this covers the decoded fields. The words are split at the
// underscore and read without regard to case, so "true_False" gives true and false.
TEST(InboundReaderDetailsTest, BlockedWordsAndAdResultsAreDecoded) {
  const auto words = ParseInboundMessage(R"({"type":13,"msg":"true_False"})");
  ASSERT_TRUE(words.message);
  EXPECT_EQ(words.message->blockedWords, std::make_pair(true, false));

  const auto ad = ParseInboundMessage(
      R"({"type":14,"msg":"{\"adType\":\"4\",\"adStatus\":505,\"adCode\":\"\",\"adSource\":\"\",\"error\":null}"})");
  ASSERT_TRUE(ad.message && ad.message->adParams);
  AdParams expected;
  // The platform is not in the text; the reader fills it in itself.
  expected.platform = "android";
  expected.adSource = "";  // copied when present, empty or not
  // The text carries adType as the string "4" and adStatus as the number 505; both forms end up as
  // integers.
  expected.adType = 4;
  expected.adStatus = 505;
  EXPECT_EQ(*ad.message->adParams, expected);
}

// ---------------------------------------------------------------- the receiver

class ReceiverTest : public ::testing::Test {
protected:
  ReceiverTest() {
    // Receive addresses its message to that object by name, so it has to exist before a test's
    // first message.
    sdk_.Sdk();  // makes "VekReceive"
  }
  VekSDKInterface& Channel() { return VekSDKManager::Channel(); }
  testing_support::SdkFixture sdk_;
};

TEST_F(ReceiverTest, LoginAndLogoutSetIsLoginAndCallTheirHandlers) {
  std::vector<SdkText> logins;
  int logouts = 0;
  Channel().OnLoginSuccess = [&](const SdkText& msg) { logins.push_back(msg); };
  Channel().OnLoginOut = [&] { ++logouts; };
  engine::ScopedLogCapture log;
  sdk_.Receive(R"({"type":2,"msg":""})");
  EXPECT_TRUE(sdk_.Sdk().IsLogin);
  EXPECT_EQ(logins, std::vector<SdkText>{""});
  // The type comes as a string and msg as null here, so logout must work from the looser envelope
  // too.
  sdk_.Receive(R"({"type":"9","msg":null})");
  EXPECT_FALSE(sdk_.Sdk().IsLogin);
  EXPECT_EQ(logouts, 1);
}

TEST_F(ReceiverTest, TheLoginResultIsLoggedByItsLengthOnly) {
  engine::ScopedLogCapture log;
  // "secret-token" has 12 characters, the number expected in the log line. A login text may hold a
  // credential, so the text itself must stay out of the log.
  sdk_.Receive(R"({"type":2,"msg":"secret-token"})");
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "Dowork Type:2 msg: 12 characters"));
  EXPECT_FALSE(log->Contains("secret-token"));
}

TEST_F(ReceiverTest, BlockedWordsReachTheirHandler) {
  std::vector<std::pair<bool, bool>> results;
  Channel().OnBlockedWordsResult = [&](bool a, bool b) { results.emplace_back(a, b); };
  sdk_.Receive(R"({"type":13,"msg":"true_false"})");
  EXPECT_EQ(results, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

TEST_F(ReceiverTest, AdResultsGoToTheDelegateOfTheirType) {
  std::vector<AdParams> videos;
  int others = 0;
  Channel().OnVideoResult = [&](const AdParams& ad) { videos.push_back(ad); };
  // The six other delegates share one counter, so a result sent to a wrong one shows up whichever
  // it is.
  Channel().OnSplashResult = Channel().OnBannerResult = Channel().OnIntersResult = Channel().OnNativeResult =
      Channel().OnFloatIconResult = Channel().OnNativeLucencyResult = [&](const AdParams&) { ++others; };
  sdk_.Receive(R"({"type":14,"msg":"{\"adType\":4,\"adStatus\":\"505\"}"})");
  // Type 0 and a missing adType are valid messages, but neither may reach a delegate. Of the three
  // texts sent, the type 4 one alone is counted.
  sdk_.Receive(R"({"type":14,"msg":"{\"adType\":0,\"adStatus\":504}"})");
  sdk_.Receive(R"({"type":14,"msg":"{\"adStatus\":504}"})");
  ASSERT_EQ(videos.size(), 1u);
  EXPECT_EQ(videos[0].platform, "android");
  EXPECT_EQ(videos[0].adCode, std::nullopt);
  // The status arrived as the string "505" and must compare equal to the integer constant.
  EXPECT_EQ(videos[0].adStatus, AdParams::AD_SHOW_FAILED);
  EXPECT_EQ(others, 0);
}

// These handlers stand for actions that the three types might be confused with; the messages are
// well formed, so the log must show them without an error.
TEST_F(ReceiverTest, TypesWithoutAnActionAreLoggedOnly) {
  int calls = 0;
  Channel().OnLoginSuccess = [&](const SdkText&) { ++calls; };
  Channel().OnRewardVideo = [&](const SdkText&) { ++calls; };
  Channel().OnResourceResult = [&](const SdkText&) { ++calls; };
  engine::ScopedLogCapture log;
  for (const char* text : {R"({"type":4,"msg":"a"})", R"({"type":11,"msg":"b"})", R"({"type":16,"msg":"c"})"})
    sdk_.Receive(text);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "Dowork Type:4 msg:a"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "Dowork Type:11 msg:b"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "Dowork Type:16 msg:c"));
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

TEST_F(ReceiverTest, MalformedMessagesAreRejectedWithNoStateChange) {
  int calls = 0;
  Channel().OnLoginSuccess = [&](const SdkText&) { ++calls; };
  Channel().OnVideoResult = [&](const AdParams&) { ++calls; };
  engine::ScopedLogCapture log;
  // In the last text adType is valid and adStatus is not. The video delegate must still stay
  // silent, so the payload is checked as a whole before dispatch.
  for (const char* text : {R"({"type":2})", R"({"type":"2x","msg":""})", R"(nonsense)",
                           R"({"type":14,"msg":"{\"adType\":4,\"adStatus\":\"x\"}"})"})
    sdk_.Receive(text);
  EXPECT_FALSE(sdk_.Sdk().IsLogin);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 4);
  // The "Dowork" line belongs to accepted messages, so its absence shows that rejection comes
  // before both logging and dispatch.
  EXPECT_FALSE(log->Contains("Dowork"));
}

TEST_F(ReceiverTest, GameArchiveResultsGiveTheArchiveText) {
  std::vector<SdkText> archives;
  // No FakeSdk is installed, so the request stays open until the test delivers type 12. The
  // callback then gets the gameArchive member, "saved", and not the JSON around it.
  sdk_.Sdk().GetGameArchive(3, [&](const SdkText& text) { archives.push_back(text); });
  sdk_.Receive(R"({"type":12,"msg":"{\"gameArchive\":\"saved\"}"})");
  EXPECT_EQ(archives, std::vector<SdkText>{"saved"});
}

}  // namespace
}  // namespace game
