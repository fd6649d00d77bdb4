/*
 * Hands a text and an optional image to the share backend and reports the outcome through a
 * callback or a task. Share guards the callback, checks the image and passes on its full path;
 * ShareAsync is Share with a callback that completes a task. The headless backend answers at once
 * or, when deferred, queues callbacks that AnswerPending runs oldest first.
 */
#include "engine/platform_services/share_sheet.h"

#include <exception>

#include "engine/async/task_completion_source.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform_services/backend_slot.h"

namespace engine {

namespace {

using ShareState = detail::BackendSlot<IShareSheetBackend, HeadlessShareSheet>;

ShareState& State() {
  static ShareState state;
  return state;
}

}  // namespace

void HeadlessShareSheet::Share(const ShareSheetRequest& request, std::function<void(ShareSheetResult)> done) {
  requests_.push_back(request);
  if (deferred_)
    pending_.push_back(std::move(done));
  else
    done(answer_);
}

bool HeadlessShareSheet::AnswerPending(ShareSheetResult result) {
  if (pending_.empty()) return false;
  // Taken off the queue before it runs, because the callback may start another share or call
  // AnswerPending again.
  auto done = std::move(pending_.front());
  pending_.pop_front();
  done(std::move(result));
  return true;
}

void ShareSheet::Share(std::string_view text, std::string_view imageFile,
                       std::function<void(const ShareSheetResult&)> onResult) {
  // The callback runs at most once, whatever the backend does, and its exception stays here.
  auto answered = std::make_shared<bool>(false);
  // std::function may copy this lambda, so the flag is shared: an answer through one copy silences
  // the others. It is set before onResult runs, so an answer arriving from inside the callback is
  // dropped too.
  auto done = [onResult = std::move(onResult), answered](ShareSheetResult result) {
    if (*answered) return;
    *answered = true;
    if (!onResult) return;
    try {
      onResult(result);
    } catch (const std::exception& e) {
      Log::Error("Exception in a share result callback: {0}", e.what());
    }
  };
  ShareSheetRequest request{std::string(text), {}};
  if (!imageFile.empty()) {
    if (!Files::IsSafeRelativePath(imageFile) || !Files::Exists(imageFile)) {
      Log::Error("Share: the image {0} does not exist under the data path; nothing was shared", imageFile);
      // The callback runs here before Share returns, so callers must be ready for an immediate
      // answer. Through ShareAsync this completes the task with NotShared.
      done({ShareOutcome::NotShared, {}});
      return;
    }
    request.imagePath = Files::FullPath(imageFile);
  }
  State().backend->Share(request, std::move(done));
}

Task<ShareSheetResult> ShareSheet::ShareAsync(std::string text, std::string imageFile) {
  // The callback shares ownership of the source, which keeps it alive until the backend answers,
  // after ShareAsync has returned.
  auto source = std::make_shared<TaskCompletionSource<ShareSheetResult>>();
  Task<ShareSheetResult> task = source->GetTask();
  Share(text, imageFile, [source](const ShareSheetResult& result) { source->TrySetResult(result); });
  return task;
}

void ShareSheet::SetBackend(std::shared_ptr<IShareSheetBackend> backend) { State().Set(std::move(backend)); }

HeadlessShareSheet& ShareSheet::Headless() { return *State().headless; }

void ShareSheet::Reset() { State() = ShareState(); }

}  // namespace engine
