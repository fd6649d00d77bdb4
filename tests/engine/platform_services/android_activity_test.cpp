// The Android activity bridge over the simulated activity: calls in order, null
// against "", the getters' table, scripted throws, the responder, one log line per call.
#include "engine/platform_services/android_activity.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"

namespace engine {
namespace {

class AndroidActivityTest : public ::testing::Test {
protected:
  // The bridge is static. Resetting before and after each test clears the recorded calls, the
  // table of answers, the scripted throws, the responder and any host backend.
  void SetUp() override { AndroidActivity::Reset(); }
  void TearDown() override { AndroidActivity::Reset(); }
  SimulatedActivity& Activity() { return AndroidActivity::Headless(); }
};

// The message argument is optional: nullopt and an empty string are different values and must stay
// so in the record.
TEST_F(AndroidActivityTest, RecordsEveryCallInOrderKeepingNullApartFromEmpty) {
  AndroidActivity::AcquireCurrentActivity();
  AndroidActivity::Call("ReciveMessageFromGame", 11, std::nullopt);
  AndroidActivity::Call("ReciveMessageFromGame", 1, std::string());
  EXPECT_FALSE(AndroidActivity::CallBool("getVideoFlag"));
  // Fields that a kind of call does not use hold fixed values: an acquire has an empty method
  // name, and both it and a getter have code 0 and no message. Comparing whole vectors checks the
  // order too.
  const std::vector<AndroidCall> expected{
      {AndroidCallKind::Acquire, "", 0, std::nullopt},
      {AndroidCallKind::Call, "ReciveMessageFromGame", 11, std::nullopt},
      {AndroidCallKind::Call, "ReciveMessageFromGame", 1, std::string()},
      {AndroidCallKind::Bool, "getVideoFlag", 0, std::nullopt},
  };
  EXPECT_EQ(Activity().Calls(), expected);
  EXPECT_EQ(Activity().CallsTo("ReciveMessageFromGame").size(), 2u);
}

// A getter without an entry in the table gives false or 0 and does not throw. Entries belong to
// one method name, so setting getIntersFlag leaves getVideoFlag false.
TEST_F(AndroidActivityTest, GettersAnswerFromTheTableAndDefaultToFalseOrZero) {
  EXPECT_FALSE(AndroidActivity::CallBool("getIntersFlag"));
  EXPECT_EQ(AndroidActivity::CallInt("requestChannelValue"), 0);
  EXPECT_EQ(AndroidActivity::CallLong("getNewTime"), 0);
  Activity().SetBool("getIntersFlag", true);
  Activity().SetInt("requestChannelValue", -7);
  // The value is far beyond 32 bits, so it would not survive a narrowing to int.
  Activity().SetLong("getNewTime", 1'700'000'000'123);
  EXPECT_TRUE(AndroidActivity::CallBool("getIntersFlag"));
  EXPECT_FALSE(AndroidActivity::CallBool("getVideoFlag"));
  EXPECT_EQ(AndroidActivity::CallInt("requestChannelValue"), -7);
  EXPECT_EQ(AndroidActivity::CallLong("getNewTime"), 1'700'000'000'123);
}

TEST_F(AndroidActivityTest, ThrowsWhereTheTestSaysAfterRecordingTheCall) {
  // Throwing is scripted per method name, and separately for acquiring, which has no name.
  Activity().SetThrows("getVideoFlag");
  Activity().SetAcquireThrows(true);
  EXPECT_THROW(AndroidActivity::CallBool("getVideoFlag"), std::runtime_error);
  EXPECT_THROW(AndroidActivity::AcquireCurrentActivity(), std::runtime_error);
  EXPECT_NO_THROW(AndroidActivity::Call("ReciveMessageFromGame", 5, "x"));
  // Two calls threw and one did not, yet all three are recorded, because the record is made before
  // the throw.
  EXPECT_EQ(Activity().Calls().size(), 3u);
  Activity().SetThrows("getVideoFlag", false);
  EXPECT_NO_THROW(AndroidActivity::CallBool("getVideoFlag"));
}

TEST_F(AndroidActivityTest, TheResponderSeesEachCallAfterItWasRecorded) {
  std::vector<std::pair<std::string, std::size_t>> seen;
  // The responder notes how many calls are recorded at the moment it runs. The first call gives 1
  // and the second 2, so each call is already in the list when the responder sees it. It captures
  // a local by reference and must not run once this test has ended.
  Activity().SetResponder([&](const AndroidCall& call) { seen.emplace_back(call.method, Activity().Calls().size()); });
  AndroidActivity::Call("ReciveMessageFromGame", 1, "");
  AndroidActivity::CallInt("requestChannelValue");
  const std::vector<std::pair<std::string, std::size_t>> expected{{"ReciveMessageFromGame", 1},
                                                                  {"requestChannelValue", 2}};
  EXPECT_EQ(seen, expected);
}

TEST_F(AndroidActivityTest, EachOutboundCallLogsOneInformationLine) {
  ScopedLogCapture log;
  AndroidActivity::Call("ReciveMessageFromGame", 39, "{\"a\":1}");
  AndroidActivity::Call("ReciveMessageFromGame", 11, std::nullopt);
  AndroidActivity::CallBool("getVideoFlag");
  EXPECT_EQ(log->Lines().size(), 3u);
  EXPECT_EQ(log->Count(LogLevel::Info), 3);
  // The message stands between quotes with its own quotes unescaped, while a null message is the
  // bare word null. That keeps null apart from "" in the log as well.
  EXPECT_TRUE(log->Contains(LogLevel::Info, "ReciveMessageFromGame(39, \"{\"a\":1}\")"));
  EXPECT_TRUE(log->Contains(LogLevel::Info, "ReciveMessageFromGame(11, null)"));
}

// A host backend that keeps only the codes it is sent. Its getters give answers other than the
// simulated defaults of false and 0, so a result shows which backend replied.
class RecordingBackend : public IAndroidActivityBackend {
public:
  void AcquireCurrentActivity() override {}
  void Call(std::string_view, std::int32_t code, const std::optional<std::string>&) override { codes.push_back(code); }
  bool CallBool(std::string_view) override { return true; }
  std::int32_t CallInt(std::string_view) override { return 3; }
  std::int64_t CallLong(std::string_view) override { return 4; }
  std::vector<std::int32_t> codes;
};

TEST_F(AndroidActivityTest, AHostBackendReplacesTheSimulatedOneUntilResetOrNull) {
  auto host = std::make_shared<RecordingBackend>();
  AndroidActivity::SetBackend(host);
  AndroidActivity::Call("ReciveMessageFromGame", 8, "");
  EXPECT_TRUE(AndroidActivity::CallBool("getVideoFlag"));
  EXPECT_EQ(host->codes, std::vector<std::int32_t>{8});
  // The simulated activity sees nothing while the host backend is installed.
  EXPECT_TRUE(Activity().Calls().empty());
  // Null puts the simulated activity back. Its record was still empty, so the next call makes it
  // one entry long.
  AndroidActivity::SetBackend(nullptr);
  AndroidActivity::Call("ReciveMessageFromGame", 8, "");
  EXPECT_EQ(Activity().Calls().size(), 1u);
}

}  // namespace
}  // namespace engine
