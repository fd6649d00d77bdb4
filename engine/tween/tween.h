#pragma once
// Tween and Sequence: handles to tweens run by the TweenSystem (made with the
// Tweens facade, engine/tween/tweens.h). A handle is cheap to copy; every copy
// names the same tween. An empty handle, or one whose tween was killed, ignores
// every call.
//
//   Tween t = Tweens::LocalMove(door, open, 0.5f).SetEase(Ease::InOutCubic);
//   t.OnComplete([] { ... });
//   co_await t;                  // ends when it completes or is killed
//   co_await t.Wait(token);      // ... or, normally, when the token is cancelled
//
// Complete() jumps to the end and runs the callbacks; Kill() stops the tween where
// it stands without running any. A tween kills itself when it completes unless
// SetAutoKill(false). Awaiters resume inside the call that ends the wait (the
// tween step, Complete, Kill or Cancel).
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/async/cancellation.h"
#include "engine/async/intrusive_list.h"
#include "engine/async/task.h"
#include "engine/core/curve.h"
#include "engine/tween/ease.h"

namespace engine {

namespace detail {
struct TweenAwaitTag;
class TweenCore;
}  // namespace detail

class Tween;

// The wait of one coroutine on a tween. Made by Tween::Wait / co_await tween.
class [[nodiscard]] TweenAwait : public detail::Hook<detail::TweenAwaitTag> {
public:
  TweenAwait(std::shared_ptr<detail::TweenCore> core, CancellationToken token);
  TweenAwait(TweenAwait&&) = default;
  ~TweenAwait();

  bool await_ready() const noexcept;
  template <class P>
  void await_suspend(std::coroutine_handle<P> self) {
    handle_ = self;
    if constexpr (std::is_base_of_v<detail::PromiseBase, P>) promise_ = &self.promise();
    Link();
  }
  void await_resume() const noexcept {}

private:
  friend class detail::TweenCore;
  void Link();
  // Ends the wait normally and resumes the coroutine; `this` may be gone afterwards.
  void Resume();

  std::shared_ptr<detail::TweenCore> core_;
  CancellationToken token_;
  CancellationTokenRegistration registration_;
  std::coroutine_handle<> handle_;
  detail::PromiseBase* promise_ = nullptr;  // the waiting task, so a dying tween system can end it
};

class Tween {
public:
  Tween() = default;

  // True when the handle names a tween (alive or not).
  bool IsValid() const { return core_ != nullptr; }
  explicit operator bool() const { return IsValid(); }
  // Not killed: running, paused, or complete with auto-kill off.
  bool IsActive() const;
  // Active, not paused and not complete.
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds; a speed-based tween knows its duration once it has started (0 before).
  float Duration() const;
  // Seconds of the tween's own time run so far.
  float Elapsed() const;
  float TimeScale() const;

  // Ease::Unset means the project's default ease.
  Tween& SetEase(Ease ease);
  // A curve as the ease (see EvaluateCurveEase).
  Tween& SetEase(const AnimationCurve& curve);
  // Multiplies the time the tween receives; may change while it runs. Negative throws.
  Tween& SetTimeScale(float scale);
  // Run on unscaled time: a time scale of 0 does not hold the tween.
  Tween& SetIgnoreTimeScale(bool ignore = true);
  Tween& SetAutoKill(bool autoKill);
  // The duration given at creation becomes a speed (units, metres or degrees per
  // second); the duration is the distance from the start value over that speed.
  // Only before the tween starts, and not for tweens in a sequence.
  Tween& SetSpeedBased(bool speedBased = true);
  // Replace the callback (empty to clear). OnUpdate runs after each step that moved
  // the tween; OnComplete once when it reaches its end.
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);

  void Pause();
  void Play();
  // Jumps to the end value, runs OnUpdate and OnComplete, then kills the tween unless
  // auto-kill is off. Nothing when the tween is killed or already complete.
  void Complete();
  // Stops the tween where it stands; no callbacks run. With `complete`, Complete()
  // first. Awaiters resume.
  void Kill(bool complete = false);

  TweenAwait Wait(CancellationToken token = {}) const { return TweenAwait(core_, std::move(token)); }
  TweenAwait operator co_await() const { return Wait(); }
  // The same wait as a Task, for WhenAll and for storing.
  Task<> ToTask(CancellationToken token = {}) const;

  friend bool operator==(const Tween& a, const Tween& b) { return a.core_ == b.core_; }

protected:
  friend class Sequence;
  friend class Tweens;
  friend class TweenSystem;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  std::shared_ptr<detail::TweenCore> core_;
};

// A timeline of tweens. Append places a tween after everything added so far; Join
// starts it together with the tween added last. Tweens go in before the sequence
// starts and must be fresh (not started, not in another sequence, not speed-based);
// they then run on the sequence's time and their own time settings are ignored. A
// tween added to a killed sequence is killed. Sequences run on linear time: SetEase
// and SetSpeedBased on a sequence throw.
class Sequence : public Tween {
public:
  Sequence() = default;
  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  // Appends a pause of `seconds`.
  Sequence& AppendInterval(float seconds);

private:
  friend class Tweens;
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
  Sequence& Add(const Tween& tween, bool join);
};

}  // namespace engine
