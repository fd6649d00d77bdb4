/*
 * Starts or awaits CanvasFader plays towards a given alpha, and adjusts colours and a scroll
 * position. The ActivateCanvas overloads ask IsThere first and drop the task they start, while the
 * awaitable ones hand the play to the caller.
 */
#include "game/presentation/faders/render_extensions.h"

#include "engine/core/log.h"

namespace game {

namespace {

// Whether the fader rests at `alpha` or is already on its way there.
bool IsThere(const CanvasFader& fader, float alpha) {
  // During a fade the current alpha is only passing through, so the target decides: a fader at 0.4
  // on its way to 1 is there for 1 but not for 0.4. The comparison is exact, without a tolerance.
  return fader.IsAnimating() ? fader.TargetAlpha == alpha : fader.CurrentAlpha() == alpha;
}

// 1 - index / (childCount - 1), in double so that large indices stay exact.
float VerticalPositionOf(int index, int childCount) {
  // A single child would make the divisor 0. With five children, index 1 gives 1 - 1/4 = 0.75 and
  // index 4 gives 0; the index itself is not clamped.
  if (childCount < 2) return 1.0f;
  return static_cast<float>(1.0 - static_cast<double>(index) / static_cast<double>(childCount - 1));
}

}  // namespace

void RenderExtensions::ActivateCanvas(CanvasFader& fader, float alpha, bool interactive) {
  // Tested before TargetAlpha is assigned: afterwards a fader in mid-fade would match every
  // request and never be replayed.
  const bool there = IsThere(fader, alpha);
  fader.SetInteractive(interactive);
  if (there) return;
  fader.TargetAlpha = alpha;
  fader.Play().Forget();
}

void RenderExtensions::ActivateCanvas(CanvasFader& fader, float alpha, bool interactive,
                                      engine::CancellationToken token) {
  const bool there = IsThere(fader, alpha);
  fader.SetInteractive(interactive);
  if (there) return;
  fader.TargetAlpha = alpha;
  fader.Play(token).Forget();
}

engine::Task<> RenderExtensions::ActivateCanvasAwaitable(CanvasFader& fader, float alpha, bool interactive) {
  fader.TargetAlpha = alpha;
  fader.SetInteractive(interactive);
  co_await fader.Play();
}

engine::Task<> RenderExtensions::ActivateCanvasAwaitable(CanvasFader& fader, float alpha, bool interactive,
                                                         engine::CancellationToken token) {
  // Comes before the assignments, so a cancelled call leaves both the target and the input setting
  // as they were.
  if (token.IsCancellationRequested()) co_return;
  fader.TargetAlpha = alpha;
  fader.SetInteractive(interactive);
  co_await fader.Play(token);
}

engine::Color RenderExtensions::ChangeAlpha(engine::Color color, float alpha) {
  color.a = alpha;
  return color;
}

void RenderExtensions::ChangeAlpha(engine::SpriteRenderer& renderer, float alpha) {
  renderer.SetColor(ChangeAlpha(renderer.GetColor(), alpha));
}

void RenderExtensions::ChangeAlpha(std::span<engine::SpriteRenderer* const> renderers, float alpha) {
  for (engine::SpriteRenderer* renderer : renderers)
    if (renderer) ChangeAlpha(*renderer, alpha);
}

engine::Color RenderExtensions::ChangeGrayScale(engine::Color color, float factor) {
  // Channels are not clamped: 0.8 with a factor of 1.5 becomes 1.2.
  return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

void RenderExtensions::ScrollVerticalTo(engine::ui::ScrollRect& scroll, int index) {
  engine::ui::RectTransform* content = scroll.Content();
  if (!content) {
    engine::Log::Error("{0}: the scroll view has no content to scroll", scroll.gameObject());
    return;
  }
  scroll.SetVerticalNormalizedPosition(VerticalPositionOf(index, content->transform().ChildCount()));
}

}  // namespace game
