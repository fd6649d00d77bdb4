#include "game/base/ui/messenger.h"

#include "engine/async/awaitables.h"

namespace game {

void Messenger::ShowDialogMessage(const engine::localization::LocalizedString& message, float seconds) {
  std::optional<std::string> text = message.Translation();
  if (!text || text->empty()) return;
  _line = std::move(text);
  _dialog = true;
  HideAfter(seconds, AsyncExtensions::Refresh(_token).Token()).Forget();
}

void Messenger::HideDialogMessage() {
  AsyncExtensions::TryCancel(_token);
  _line.reset();
  _dialog = false;
}

engine::Task<> Messenger::HideAfter(float seconds, engine::CancellationToken token) {
  co_await engine::Delay(seconds > 0 ? static_cast<int>(seconds * 1000) : 0, token);
  _line.reset();
  _dialog = false;
}

}  // namespace game
