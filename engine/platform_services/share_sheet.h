#pragma once
// ShareSheet: the platform's native share sheet. Game code shares a text, with
// an optional image file (relative to the persistent data path, like every
// file the game writes), and learns the outcome from a callback or a task.
// A host installs a real backend; headless runs use HeadlessShareSheet, which
// records every request and answers with a scripted result, at once or when a
// test says so. The callback runs once, on the main thread; its exception is
// logged. An image that does not exist is not shared: one logged error and the
// outcome NotShared.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/enum_names.h"

namespace engine {

enum class ShareOutcome { Unknown, Shared, NotShared };
ENGINE_ENUM(ShareOutcome, Unknown, Shared, NotShared)

struct ShareSheetResult {
  ShareOutcome outcome = ShareOutcome::Unknown;
  std::string target;  // the application shared to, as the share sheet reports it
  bool operator==(const ShareSheetResult&) const = default;
};

struct ShareSheetRequest {
  std::string text;
  std::string imagePath;  // the full path of the attached image; empty for none
};

class IShareSheetBackend {
public:
  virtual ~IShareSheetBackend() = default;
  // Calls `done` once with the outcome, now or later (on the main thread).
  virtual void Share(const ShareSheetRequest& request, std::function<void(ShareSheetResult)> done) = 0;
};

class HeadlessShareSheet final : public IShareSheetBackend {
public:
  void Share(const ShareSheetRequest& request, std::function<void(ShareSheetResult)> done) override;

  // The answer given to the following requests ({Unknown, ""} at start).
  void SetAnswer(ShareSheetResult answer) { answer_ = std::move(answer); }
  // Deferred: requests wait until AnswerPending.
  void SetDeferred(bool deferred) { deferred_ = deferred; }
  // Answers the oldest waiting request; false when none waits.
  bool AnswerPending(ShareSheetResult result);
  std::size_t PendingCount() const { return pending_.size(); }
  const std::vector<ShareSheetRequest>& Requests() const { return requests_; }

private:
  ShareSheetResult answer_;
  bool deferred_ = false;
  std::vector<ShareSheetRequest> requests_;
  std::deque<std::function<void(ShareSheetResult)>> pending_;
};

class ShareSheet {
public:
  static void Share(std::string_view text, std::string_view imageFile,
                    std::function<void(const ShareSheetResult&)> onResult);
  // Ends with the outcome; cancelled if the backend drops the request unanswered.
  static Task<ShareSheetResult> ShareAsync(std::string text, std::string imageFile = {});

  // Null brings back the headless backend.
  static void SetBackend(std::shared_ptr<IShareSheetBackend> backend);
  static HeadlessShareSheet& Headless();
  // Back to the start-up state: headless, nothing recorded (tests).
  static void Reset();
};

}  // namespace engine
