/*
 * Sends view, dialog and system messages through the shared Show and Hide helpers, which drive a
 * SwitchText and, where there is one, its pad. SwitchText fades its text through a ScreenFade
 * built in Awake; until that exists, or if no text is set, FadeTo does nothing. MessageSender
 * instead hands its message to the messenger together with a display time.
 */
#include "game/ui/message_behaviour.h"

namespace game {

void SwitchText::Awake() {
  engine::ui::Text* text = _text.Get();
  if (!text) return;
  _fade = std::make_unique<ScreenFade>(*text, false);
  // Starts at the hidden level without a fade, so nothing shows before the first message.
  text->SetAlpha(_fadeOut);
}

void SwitchText::FadeTo(float alpha) {
  if (_fade) _fade->Fade(alpha, _duration).Forget();
}

void SwitchText::SetText(const engine::localization::LocalizedString& message) {
  if (_isDisposed) return;
  // The translation only decides between showing and hiding; the words come from the term. With no
  // translation the old term stays, so the previous words remain while they fade out.
  std::optional<std::string> text = message.Translation();
  if (!text || text->empty()) {
    FadeTo(_fadeOut);
    return;
  }
  if (engine::localization::Localize* localize = _localize.Get()) localize->SetTerm(message.Term());
  FadeTo(_fadeIn);
}

void SwitchText::Disable() {
  if (!_isDisposed) FadeTo(_fadeOut);
}

void SwitchText::Dispose() {
  // Set along with stopping the fade, so a later SetText or Disable cannot start a new one.
  _isDisposed = true;
  if (_fade) _fade->Stop();
}

void MessageBehaviour::Show(engine::Ref<SwitchText>& line, engine::Ref<SwitchButtonFade>* pad,
                            const engine::localization::LocalizedString& message) {
  if (!_isEnabled) return;
  if (SwitchText* text = line.Get()) text->SetText(message);
  if (pad)
    if (SwitchButtonFade* p = pad->Get()) p->Enable();
}

void MessageBehaviour::Hide(engine::Ref<SwitchText>& line, engine::Ref<SwitchButtonFade>* pad) {
  // Does not look at _isEnabled, so a line shown before the component was disabled can still be
  // taken down.
  if (SwitchText* text = line.Get()) text->Disable();
  if (pad)
    if (SwitchButtonFade* p = pad->Get()) p->Disable();
}

void MessageBehaviour::ShowViewMessage(const engine::localization::LocalizedString& message) {
  Show(_viewMessage, nullptr, message);
}
void MessageBehaviour::HideViewMessage() { Hide(_viewMessage, nullptr); }
void MessageBehaviour::ShowDialogMessage(const engine::localization::LocalizedString& message) {
  Show(_dialogMessage, &_dialogPad, message);
}
void MessageBehaviour::HideDialogMessage() { Hide(_dialogMessage, &_dialogPad); }
void MessageBehaviour::ShowSystemMessage(const engine::localization::LocalizedString& message) {
  Show(_systemMessage, &_systemPad, message);
}
void MessageBehaviour::HideSystemMessage() { Hide(_systemMessage, &_systemPad); }

// Also runs when the scene unloads, after its objects are gone.
void MessageBehaviour::Dispose() {
  _isEnabled = false;
  for (engine::Ref<SwitchText>* line : {&_viewMessage, &_dialogMessage, &_systemMessage})
    if (SwitchText* text = line->Get()) text->Dispose();
  for (engine::Ref<SwitchButtonFade>* pad : {&_dialogPad, &_systemPad})
    if (SwitchButtonFade* p = pad->Get()) p->Dispose();
}

void MessageSender::ShowMessage(const engine::localization::LocalizedString& message) {
  if (!_messenger) return;
  // The condition groups as (_overrideTime || !_visualSettings). With _overrideTime false,
  // _visualizationTime 2 and a default of 5, the message gets 5 seconds; with it true, 2.
  const float time = _overrideTime || !_visualSettings ? _visualizationTime : _visualSettings->DefaultMessageTime();
  _messenger->ShowDialogMessage(message, time);
}

}  // namespace game
