#pragma once
// TimelineAnimation: a player over a timeline director.
//
//   Play: StopExtention(); a new sequence token; the director at time 0, evaluated
//   (the first frame shows at once); OnCutSceneStart(); the director plays. Checked
//   once per frame in the update: while the token holds and the director plays,
//   the play waits. A cancelled token ends the play there (normally); otherwise
//   OnCutSceneEnd(), then ExtentionAnimation() is awaited.
//   Skip (only while the director plays): the time goes to the duration minus one
//   frame at 30 frames per second and is evaluated; the director plays that last
//   frame and stops by itself, so a skipped play still ends with its extension.
//   Stop (only while the director plays): the director stops (its stopped
//   notification comes at once) and the token is cancelled: no OnCutSceneEnd and
//   no extension.
//   Without a director a play logs an error and ends at once.
//   Enabled, PlayableStopped listens to the director's stopped notification.
//   Destroyed, DestroyExtensions() runs and the token is cancelled.
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/timeline/playable_director.h"
#include "game/presentation/animations/base_animation.h"

namespace game {

class TimelineAnimation : public BaseAnimation {
public:
  // One frame at 30 frames per second: a skip lands this far before the end.
  static constexpr double kSkipBeforeEnd = 1.0 / 30.0;

  template <class V>
  void Fields(V& v) {
    v("_playableDirector", _playableDirector);
  }

  engine::PlayableDirector* Director() const { return _playableDirector.Get(); }

protected:
  engine::Task<> OnPlay() override;
  void OnSkip() override;
  void OnStop() override;
  void Subscribe() override;
  void Unsubscribe() override;
  void Destroy() override;

  // What follows the timeline once the director stopped by itself; none by default.
  virtual engine::Task<> ExtentionAnimation();
  // At the start of every play: ends what an earlier play's extension left running.
  virtual void StopExtention() {}
  // Just before the director starts.
  virtual void OnCutSceneStart() {}
  // The director stopped by itself (or after a skip), before the extension.
  virtual void OnCutSceneEnd() {}
  virtual void DestroyExtensions() {}
  // The director stopped, at its end or by Stop; inside the director's call.
  virtual void PlayableStopped(engine::PlayableDirector& director) { (void)director; }

private:
  engine::Ref<engine::PlayableDirector> _playableDirector;
  engine::EventToken _stoppedToken;
};

}  // namespace game
