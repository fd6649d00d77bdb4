#include "game/presentation/faders/render_extensions.h"

namespace game {

void RenderExtensions::ActivateCanvas(CanvasFader& fader, float alpha, bool interactive) {
  const bool there = fader.IsAnimating() ? fader.TargetAlpha == alpha : fader.CurrentAlpha() == alpha;
  fader.SetInteractive(interactive);
  if (there) return;
  fader.TargetAlpha = alpha;
  fader.Play().Forget();
}

engine::Task<> RenderExtensions::ActivateCanvasAwaitable(CanvasFader& fader, float alpha, bool interactive,
                                                         engine::CancellationToken token) {
  if (token.IsCancellationRequested()) co_return;
  fader.TargetAlpha = alpha;
  fader.SetInteractive(interactive);
  co_await fader.Play(token);
}

}  // namespace game
