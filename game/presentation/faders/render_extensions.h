#pragma once
// RenderExtensions: shows and hides a CanvasFader.
//
//   ActivateCanvas(fader, alpha, interactive): a fader that rests at `alpha`, or is
//   already fading to it, only takes the pointer-input setting; otherwise its target
//   becomes `alpha`, it takes the setting and its play starts without being awaited.
//   ActivateCanvasAwaitable(fader, alpha, interactive, token): nothing when the token
//   is cancelled; otherwise sets target and setting and awaits the fader's play with
//   the token (cancelling it skips the fade to its end).
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "game/presentation/faders/canvas_fader.h"

namespace game {

struct RenderExtensions {
  static void ActivateCanvas(CanvasFader& fader, float alpha, bool interactive);
  static engine::Task<> ActivateCanvasAwaitable(CanvasFader& fader, float alpha, bool interactive,
                                                engine::CancellationToken token);
};

}  // namespace game
