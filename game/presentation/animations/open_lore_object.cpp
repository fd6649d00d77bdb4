/*
 * Shows a note's canvas and holds the play open until Skip or Stop cancels the token it waits on.
 * Construct must run before the first play.
 */
#include "game/presentation/animations/open_lore_object.h"

#include <stdexcept>

#include "engine/async/awaitables.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "game/presentation/faders/render_extensions.h"

namespace game {

void OpenLoreObject::Construct(SecondaryOptions& options) { _options = &options; }

engine::Task<> OpenLoreObject::OnPlay() {
  if (!_options) throw std::logic_error("OpenLoreObject " + gameObject().Name() + " was never injected");
  engine::ui::Button& back = *_backButton;
  auto* image = dynamic_cast<engine::ui::Image*>(back.TargetGraphic());
  // Fallback for a target graphic that is not an Image; with neither, the opacity is left alone.
  if (!image) image = back.GetComponent<engine::ui::Image>();
  if (image) image->SetAlpha(_options->Opacity);
  // The source is not renewed: plays running together share this wait.
  engine::CancellationToken token = SequenceToken();
  RenderExtensions::ActivateCanvas(*_canvas, 1, true);
  co_await engine::WaitUntilCanceled(token);
}

void OpenLoreObject::OnSkip() {
  _canvas->Skip();
  // Ends the waiting plays and leaves a live source, so the next play does not end at once.
  RenewSequence();
}

void OpenLoreObject::OnStop() {
  RenderExtensions::ActivateCanvas(*_canvas, 0, false);
  RenewSequence();
}

void OpenLoreObject::Subscribe() {
  if (!_backButton) return;
  // Remembered so the listener is removed from the button that got it, even if _backButton
  // changes.
  _subscribed = _backButton;
  _backToken = _backButton->onClick.AddListener([this] { Stop(); });
}

void OpenLoreObject::Unsubscribe() {
  if (engine::ui::Button* button = _subscribed.Get()) button->onClick.RemoveListener(_backToken);
  _subscribed = nullptr;
}

}  // namespace game
