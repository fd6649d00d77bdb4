#pragma once
// Messenger: the three message lines of a game scene, drawn by the scene's
// message view (IMessageBehaviour).
//   View line: what the player looks at; a text without translation fades it out.
//   Dialog line: ShowDialogMessage shows a subtitle and hides it after `seconds`
//   of scaled time (so the wait halts while paused) unless a newer subtitle or
//   HideDialogMessage came first; Dialog is true while that hide is pending. A
//   subtitle without text (no translation, or an empty one) changes nothing.
//   System line: shown until hidden, no timer.
// DialogLine and SystemLine tell what the dialog line (its text) and the system
// line (its term) show now.
#include <optional>
#include <string>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/localization/localized_string.h"
#include "game/base/utils/async_extensions.h"

namespace game {

// The lines as the scene draws them.
class IMessageBehaviour {
public:
  virtual ~IMessageBehaviour() = default;
  virtual void ShowViewMessage(const engine::localization::LocalizedString& message) = 0;
  virtual void HideViewMessage() = 0;
  virtual void ShowDialogMessage(const engine::localization::LocalizedString& message) = 0;
  virtual void HideDialogMessage() = 0;
  virtual void ShowSystemMessage(const engine::localization::LocalizedString& message) = 0;
  virtual void HideSystemMessage() = 0;
  virtual void Dispose() = 0;
};

class Messenger : public engine::AsyncOwner, public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<IMessageBehaviour&>;
  explicit Messenger(IMessageBehaviour& messageBehaviour) : _messageBehaviour(messageBehaviour) {}

  void ShowViewMessage(const engine::localization::LocalizedString& message) {
    _messageBehaviour.ShowViewMessage(message);
  }
  void HideViewMessage() { _messageBehaviour.HideViewMessage(); }

  void ShowDialogMessage(const engine::localization::LocalizedString& message, float seconds);
  void HideDialogMessage();
  // A timed dialog line is pending.
  bool Dialog() const { return _dialog; }
  // The dialog line shown now, or nothing.
  const std::optional<std::string>& DialogLine() const { return _line; }

  void ShowSystemMessage(const engine::localization::LocalizedString& message);
  void HideSystemMessage();
  const std::optional<std::string>& SystemLine() const { return _systemLine; }

  void Dispose() override;
  std::string AsyncOwnerName() const override { return "Messenger"; }

private:
  engine::Task<> HideAfter(float seconds, engine::CancellationToken token);
  void HideDialogLine();

  IMessageBehaviour& _messageBehaviour;
  CancellationSource _dialogToken;
  std::optional<std::string> _line;
  std::optional<std::string> _systemLine;
  bool _dialog = false;
};

}  // namespace game
