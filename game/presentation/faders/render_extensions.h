#pragma once
// RenderExtensions: shows and hides a CanvasFader, and small colour and scroll
// operations the interface shares.
//
//   ActivateCanvas(fader, alpha, interactive[, token]): a fader that rests at
//   `alpha`, or is already fading to it, only takes the pointer-input setting;
//   otherwise its target becomes `alpha`, it takes the setting and its play starts
//   without being awaited (with a token: cancelling it skips the fade to its end).
//   ActivateCanvasAwaitable(fader, alpha, interactive[, token]): nothing when the
//   token is cancelled; otherwise sets target and setting and awaits the fader's
//   play (cancelling the token skips the fade to its end). No short cut: a fader
//   that already rests at `alpha` plays again.
//   ChangeAlpha: the colour (or each renderer's colour) with its alpha replaced.
//   ChangeGrayScale: red, green and blue multiplied by the factor, alpha kept.
//   ScrollVerticalTo: the vertical position 1 - index / (children - 1) of the
//   content's children, so that index 0 is the top and the last the bottom; a
//   content of fewer than two children shows its top; a scroll view without a
//   content is left alone with a logged error.
#include <span>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/ui/scroll_rect.h"
#include "game/presentation/faders/canvas_fader.h"

namespace game {

struct RenderExtensions {
  static void ActivateCanvas(CanvasFader& fader, float alpha, bool interactive);
  static void ActivateCanvas(CanvasFader& fader, float alpha, bool interactive, engine::CancellationToken token);
  static engine::Task<> ActivateCanvasAwaitable(CanvasFader& fader, float alpha, bool interactive);
  static engine::Task<> ActivateCanvasAwaitable(CanvasFader& fader, float alpha, bool interactive,
                                                engine::CancellationToken token);

  static engine::Color ChangeAlpha(engine::Color color, float alpha);
  static void ChangeAlpha(engine::SpriteRenderer& renderer, float alpha);
  static void ChangeAlpha(std::span<engine::SpriteRenderer* const> renderers, float alpha);
  static engine::Color ChangeGrayScale(engine::Color color, float factor);

  static void ScrollVerticalTo(engine::ui::ScrollRect& scroll, int index);
};

}  // namespace game
