/*
 * Captures a camera's picture and passes text, with or without an image, to the platform's share
 * sheet, turning its answer into a ShareResult. The image travels by file: it is encoded, written,
 * and then named to the sheet.
 */
#include "game/ui/end/share.h"

#include <string_view>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/render/screenshot.h"

namespace game {

engine::Task<std::unique_ptr<engine::Texture2D>> ScreenShotCamera::TakeScreenShot() {
  // Changes made earlier in the frame, such as freshly set record texts, are in place before the
  // capture.
  co_await engine::WaitForEndOfFrame();
  co_return engine::Screenshot::Capture(*_camera, _width, _height);
}

namespace {
ShareResult FromSheet(const engine::ShareSheetResult& answer) { return {answer.outcome, answer.target}; }
}  // namespace

engine::Task<ShareResult> ShareManager::Share(std::string text) {
  co_return FromSheet(co_await engine::ShareSheet::ShareAsync(std::move(text)));
}

engine::Task<ShareResult> ShareManager::Share(std::string text, std::unique_ptr<engine::Texture2D> texture) {
  const std::vector<std::uint8_t> png = texture ? texture->EncodeToPNG() : std::vector<std::uint8_t>{};
  const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
  // A null texture gives an empty buffer, so it ends here just like a failed encoding or write.
  if (png.empty() || !engine::Files::WriteAtomic(kImageName, bytes)) {
    engine::Log::Error("The share image {0} could not be written; nothing is shared", kImageName);
    co_return ShareResult{engine::ShareOutcome::NotShared, {}};
  }
  const engine::ShareSheetResult answer = co_await engine::ShareSheet::ShareAsync(std::move(text), kImageName);
  texture.reset();  // the share sheet has answered: the image is no longer needed
  co_return FromSheet(answer);
}

}  // namespace game
