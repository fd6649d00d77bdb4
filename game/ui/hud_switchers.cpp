/*
 * Swaps sprites, fades canvases and times short notifications for the HUD. The two timed classes
 * share a pattern: each new request refreshes a cancellation source, which ends the wait of the
 * previous one, and a disposed flag turns later requests away.
 */
#include "game/ui/hud_switchers.h"

#include "engine/async/awaitables.h"
#include "game/presentation/faders/render_extensions.h"

namespace game {

namespace {
// The cast drops any fraction of a millisecond: 1.5 seconds gives 1500, 0.0005 gives 0.
int Milliseconds(float seconds) { return static_cast<int>(seconds * 1000); }
}  // namespace

engine::Task<> TemporarySwitchSprite::Switch() {
  if (_isDisposed) co_return;
  engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  Show(_alternativeSprite.Get());
  // Play has to follow Show, whose Rebind resets the animator.
  if (_withAnimator)
    if (engine::Animator* animator = _animator.Get()) animator->Play(_animationName);
  co_await engine::Delay(Milliseconds(_visibleTime), token);
  SetDefault();
}

void TemporarySwitchSprite::SetDefault() {
  if (_isDisposed) return;
  // Called from outside, this cancels a waiting Switch; called at the end of Switch, that wait is
  // already over.
  AsyncExtensions::Refresh(_token);
  Show(_defaultSprite.Get());
}

void TemporarySwitchSprite::Show(engine::Sprite* sprite) {
  if (engine::ui::Image* image = _image.Get()) image->SetSprite(sprite);
  if (_withAnimator)
    if (engine::Animator* animator = _animator.Get()) animator->Rebind();
}

void AnimatableOpenSwitcher::Enable() {
  if (CanvasFader* fader = _open.Get()) RenderExtensions::ActivateCanvas(*fader, 1, true);
}

void AnimatableOpenSwitcher::Disable() {
  if (CanvasFader* fader = _open.Get()) RenderExtensions::ActivateCanvas(*fader, 0, false);
}

void AnimatableOpenSwitcher::Dispose() {
  if (CanvasFader* fader = _open.Get()) fader->Dispose();
}

void FadableNotification::Awake() {
  engine::ui::Image* image = _image.Get();
  // Without an image _fade stays null, which makes Show and Hide return at once.
  if (!image) return;
  _fade = std::make_unique<ScreenFade>(*image, false);
  image->SetRaycastTarget(false);
  image->SetAlpha(_fadeOut);
}

void FadableNotification::SetShown(bool shown) {
  _isActive = shown;
  if (engine::ui::Image* image = _image.Get()) image->SetRaycastTarget(shown);
}

engine::Task<> FadableNotification::Show() {
  if (_isDisposed || !_fade) co_return;
  engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  _fade->Stop();
  SetShown(true);
  // With a duration of 0.5 and a visible time of 2, the image is fully in at 0.5 s, starts to
  // leave at 2.5 s and turns inactive at 3 s. The token covers just the middle wait; running fades
  // are ended by Stop.
  co_await _fade->Fade(_fadeIn, _duration);
  co_await engine::Delay(Milliseconds(_visibleTime), token);
  co_await _fade->Fade(_fadeOut, _duration);
  SetShown(false);
}

void FadableNotification::Hide() {
  if (_isDisposed || !_fade) return;
  AsyncExtensions::Refresh(_token);
  _fade->Stop();
  // Unlike in Show, the image stops taking raycasts before it fades out.
  SetShown(false);
  _fade->Fade(_fadeOut, _duration).Forget();
}

void FadableNotification::SetSprite(engine::Sprite* sprite) {
  if (engine::ui::Image* image = _image.Get()) image->SetSprite(sprite);
}

void FadableNotification::Dispose() {
  if (_fade) _fade->Stop();
  _isDisposed = true;
  _isActive = false;
}

}  // namespace game
