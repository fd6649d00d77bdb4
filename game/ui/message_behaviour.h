#pragma once
// The message lines as the game page shows them.
//
//   SwitchText: one line. A message with a translation sets the line's term (so
//   it follows the language) and fades the text to `_fadeIn`; one without fades
//   it to `_fadeOut`, as Disable does. Fades take `_duration` seconds of scaled
//   time. Once disposed it ignores every call.
//   MessageBehaviour: the view, dialog and system lines, with a pad behind the
//   dialog and the system line. Showing sets a line's text (and enables its pad);
//   hiding disables the line (and its pad). Shows are ignored while disabled
//   (Disable; Dispose for good); hides always act.
//   MessageSender: shows a subtitle for `_visualizationTime` seconds, or the
//   visual settings' default message time.
#include <memory>
#include <string>

#include "engine/localization/localize.h"
#include "engine/localization/localized_string.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "game/base/contracts/animation_interfaces.h"
#include "game/base/settings/visual_settings.h"
#include "game/base/ui/messenger.h"
#include "game/presentation/faders/screen_fade.h"
#include "game/presentation/faders/switch_button_fade.h"

namespace game {

class SwitchText : public engine::Component {
public:
  void SetText(const engine::localization::LocalizedString& message);
  void Disable();
  void Dispose();

  template <class V>
  void Fields(V& v) {
    v("_text", _text);
    v("_localize", _localize);
    v("_duration", _duration);
    v("_fadeIn", _fadeIn);
    v("_fadeOut", _fadeOut);
  }

protected:
  void Awake() override;

private:
  void FadeTo(float alpha);

  engine::Ref<engine::ui::Text> _text;
  engine::Ref<engine::localization::Localize> _localize;
  float _duration = 0;
  float _fadeIn = 1;
  float _fadeOut = 0;
  std::unique_ptr<ScreenFade> _fade;
  bool _isDisposed = false;
};

class MessageBehaviour : public engine::Component, public IMessageBehaviour, public ISwitchable {
public:
  void Enable() override { _isEnabled = true; }
  void Disable() override { _isEnabled = false; }

  void ShowViewMessage(const engine::localization::LocalizedString& message) override;
  void HideViewMessage() override;
  void ShowDialogMessage(const engine::localization::LocalizedString& message) override;
  void HideDialogMessage() override;
  void ShowSystemMessage(const engine::localization::LocalizedString& message) override;
  void HideSystemMessage() override;
  void Dispose() override;

  template <class V>
  void Fields(V& v) {
    v("_viewMessage", _viewMessage);
    v("_dialogMessage", _dialogMessage);
    v("_systemMessage", _systemMessage);
    v("_dialogPad", _dialogPad);
    v("_systemPad", _systemPad);
  }

private:
  void Show(engine::Ref<SwitchText>& line, engine::Ref<SwitchButtonFade>* pad,
            const engine::localization::LocalizedString& message);
  static void Hide(engine::Ref<SwitchText>& line, engine::Ref<SwitchButtonFade>* pad);

  engine::Ref<SwitchText> _viewMessage, _dialogMessage, _systemMessage;
  engine::Ref<SwitchButtonFade> _dialogPad, _systemPad;
  bool _isEnabled = true;
};

class IMessageSender {
public:
  virtual ~IMessageSender() = default;
  virtual void ShowMessage(const engine::localization::LocalizedString& message) = 0;
};

// A message as a record (nothing makes one yet).
struct MessageEvent {
  std::string Message;
};

class MessageSender : public engine::Component, public IMessageSender {
public:
  void Construct(Messenger& messenger, VisualSettings& visualSettings) {
    _messenger = &messenger;
    _visualSettings = &visualSettings;
  }
  void ShowMessage(const engine::localization::LocalizedString& message) override;

  template <class V>
  void Fields(V& v) {
    v("_overrideTime", _overrideTime);
    v("_visualizationTime", _visualizationTime);
  }

private:
  bool _overrideTime = false;
  float _visualizationTime = 0;
  Messenger* _messenger = nullptr;
  VisualSettings* _visualSettings = nullptr;
};

}  // namespace game
