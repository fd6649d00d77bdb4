// Share sheet: requests are recorded and answered as scripted; missing images and throwing callbacks.
#include "engine/platform_services/share_sheet.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/scoped_data_folder.h"

namespace engine {
namespace {

// Stores a task's result where the test can read it. The task is moved into the coroutine, but the
// result is held by reference, so the optional must outlive the returned task.
Task<> Keep(Task<ShareSheetResult> task, std::optional<ShareSheetResult>& out) { out = co_await std::move(task); }

class ShareSheetTest : public ::testing::Test {
protected:
  // The sheet is static, so its scripted answer, deferred mode and requests are cleared around
  // every test.
  void SetUp() override { ShareSheet::Reset(); }
  void TearDown() override { ShareSheet::Reset(); }
  HeadlessShareSheet& Sheet() { return ShareSheet::Headless(); }
  ScopedDataFolder data_;
};

TEST_F(ShareSheetTest, RequestsAreRecordedAndAnsweredAtOnce) {
  // The image has to exist under the data path before sharing; otherwise the request never reaches
  // the sheet.
  ASSERT_TRUE(Files::WriteAtomic("Image.png", "png"));
  Sheet().SetAnswer({ShareOutcome::Shared, "Messenger"});
  std::optional<ShareSheetResult> result;
  ShareSheet::Share("Look at my time", "Image.png", [&](const ShareSheetResult& r) { result = r; });
  ASSERT_EQ(Sheet().Requests().size(), 1u);
  EXPECT_EQ(Sheet().Requests()[0].text, "Look at my time");
  // The caller gives a path relative to the data folder, and the sheet receives the full one.
  EXPECT_EQ(Sheet().Requests()[0].imagePath, Files::FullPath("Image.png"));
  EXPECT_EQ(result, (ShareSheetResult{ShareOutcome::Shared, "Messenger"}));

  // An empty image path means text only and skips the file check, and an empty callback is
  // accepted.
  ShareSheet::Share("Text only", "", {});
  EXPECT_EQ(Sheet().Requests()[1].imagePath, "");
}

TEST_F(ShareSheetTest, DeferredAnswersArriveWhenTheTestSaysSo) {
  Sheet().SetDeferred(true);
  int calls = 0;
  ShareSheet::Share("a", "", [&](const ShareSheetResult& r) {
    ++calls;
    EXPECT_EQ(r.outcome, ShareOutcome::NotShared);
  });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Sheet().PendingCount(), 1u);
  // Answering takes the request off the pending list, so the second try finds none, returns false
  // and does not run the callback again.
  EXPECT_TRUE(Sheet().AnswerPending({ShareOutcome::NotShared, ""}));
  EXPECT_FALSE(Sheet().AnswerPending({}));
  EXPECT_EQ(calls, 1);
}

TEST_F(ShareSheetTest, AMissingImageIsNotShared) {
  ScopedLogCapture log;
  std::optional<ShareSheetResult> result;
  ShareSheet::Share("a", "Missing.png", [&](const ShareSheetResult& r) { result = r; });
  // The sheet is not asked, but the callback still runs with NotShared, so a caller waiting for an
  // outcome gets one.
  EXPECT_TRUE(Sheet().Requests().empty());
  ASSERT_TRUE(result);
  EXPECT_EQ(result->outcome, ShareOutcome::NotShared);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Share: the image Missing.png does not exist under the data path"));
}

TEST_F(ShareSheetTest, AThrowingCallbackIsLogged) {
  ScopedLogCapture log;
  // The exception stops at the share sheet and becomes a log line; it does not travel out of
  // Share.
  ShareSheet::Share("a", "", [](const ShareSheetResult&) { throw std::runtime_error("no analytics"); });
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Exception in a share result callback: no analytics"));
}

TEST_F(ShareSheetTest, TheTaskEndsWithTheOutcomeOrIsCancelledWhenDropped) {
  Sheet().SetDeferred(true);
  std::optional<ShareSheetResult> result;
  Task<> answered = Keep(ShareSheet::ShareAsync("a"), result);
  Task<ShareSheetResult> dropped = ShareSheet::ShareAsync("b");
  EXPECT_FALSE(answered.IsCompleted());
  // Two requests are pending and the oldest is answered first, so "a" completes while "b" keeps
  // waiting.
  Sheet().AnswerPending({ShareOutcome::Shared, "Mail"});
  ASSERT_TRUE(answered.IsCompletedSuccessfully());
  EXPECT_EQ(result, (ShareSheetResult{ShareOutcome::Shared, "Mail"}));
  ShareSheet::Reset();  // the pending request goes unanswered
  // Dropping the request cancels the task, so code awaiting it is not left hanging.
  EXPECT_TRUE(dropped.IsCanceled());
}

}  // namespace
}  // namespace engine
