#pragma once
// Messenger: the in-game message lines; here only the dialog line (subtitles)
// and the system line (the ad warning), shown until hidden and kept as its term.
// ShowDialogMessage shows a localised line and hides it after `seconds` of
// scaled time unless a newer dialog call came first; a line that translates to
// nothing is ignored. Stand-in until the message views are built: it keeps the
// line it shows instead of drawing it.
#include <optional>
#include <string>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/di/roles.h"
#include "engine/localization/localized_string.h"
#include "game/base/utils/async_extensions.h"

namespace game {

class Messenger : public engine::AsyncOwner, public engine::di::IDisposable {
public:
  void ShowDialogMessage(const engine::localization::LocalizedString& message, float seconds);
  void HideDialogMessage();
  // A timed dialog line is pending.
  bool Dialog() const { return _dialog; }
  // The dialog line shown now, or nothing.
  const std::optional<std::string>& DialogLine() const { return _line; }

  void ShowSystemMessage(const engine::localization::LocalizedString& message) { _systemLine = message.Term(); }
  void HideSystemMessage() { _systemLine.reset(); }
  const std::optional<std::string>& SystemLine() const { return _systemLine; }

  void Dispose() override { AsyncExtensions::CancelAndDispose(_token); }
  std::string AsyncOwnerName() const override { return "Messenger"; }

private:
  engine::Task<> HideAfter(float seconds, engine::CancellationToken token);

  CancellationSource _token;
  std::optional<std::string> _line;
  std::optional<std::string> _systemLine;
  bool _dialog = false;
};

}  // namespace game
