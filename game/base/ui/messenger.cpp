/*
 * Passes messages on to the view and records what the dialog and system lines show. Every dialog
 * line waits on its own token, renewed by the next show or hide, so an older wait cannot hide a
 * newer line.
 */
#include "game/base/ui/messenger.h"

#include "engine/async/awaitables.h"

namespace game {

void Messenger::ShowDialogMessage(const engine::localization::LocalizedString& message, float seconds) {
  std::optional<std::string> text = message.Translation();
  // Left before the token is renewed, so the line on screen keeps its own timer.
  if (!text || text->empty()) return;
  engine::CancellationToken token = AsyncExtensions::Refresh(_dialogToken).Token();
  _messageBehaviour.ShowDialogMessage(message);
  _line = std::move(text);
  HideAfter(seconds, token).Forget();
}

void Messenger::HideDialogMessage() {
  AsyncExtensions::Refresh(_dialogToken);
  HideDialogLine();
}

engine::Task<> Messenger::HideAfter(float seconds, engine::CancellationToken token) {
  _dialog = true;
  // 1.5 seconds becomes 1500; zero or a negative time becomes 0.
  co_await engine::Delay(seconds > 0 ? static_cast<int>(seconds * 1000) : 0, token);
  HideDialogLine();
}

void Messenger::HideDialogLine() {
  _messageBehaviour.HideDialogMessage();
  _line.reset();
  _dialog = false;
}

void Messenger::ShowSystemMessage(const engine::localization::LocalizedString& message) {
  _messageBehaviour.ShowSystemMessage(message);
  _systemLine = message.Term();
}

void Messenger::HideSystemMessage() {
  _messageBehaviour.HideSystemMessage();
  _systemLine.reset();
}

void Messenger::Dispose() {
  _messageBehaviour.Dispose();
  AsyncExtensions::CancelAndDispose(_dialogToken);
}

}  // namespace game
