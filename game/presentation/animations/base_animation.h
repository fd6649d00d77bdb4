#pragma once
// BaseAnimation: a player component that can be played and awaited, skipped to
// its end state, stopped where it stands, and disposed for good.
//
//   Play(): disposed → completes at once, nothing raised. Otherwise OnStart,
//   then OnPlay() is awaited; OnEnd follows only a normal end (a failure or a
//   cancellation reaches whoever awaits Play).
//   Play(token): a cancelled token completes at once; while the play runs, a
//   cancellation of the token calls Skip() inside the cancelling call.
//   Skip()/Stop(): OnSkip()/OnStop() while not disposed. Dispose(): OnDispose()
//   (by default OnSkip() unless disposed), then disposed.
//   Enabled → Subscribe(); disabled → Unsubscribe(); destroyed → disposed, then Destroy().
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "game/presentation/animations/animation_interfaces.h"

namespace game {

class BaseAnimation : public engine::Component, public IAnimatable, public IStopable {
public:
  using Interfaces = engine::di::Interfaces<IAnimatable, IStopable>;

  engine::Task<> Play() final;
  engine::Task<> Play(engine::CancellationToken token);
  void Skip() final;
  void Stop() final;
  void Dispose() override;

  bool IsDisposed() const { return _isDisposed; }

  engine::Event<> OnStart;
  engine::Event<> OnEnd;

protected:
  virtual engine::Task<> OnPlay() = 0;
  virtual void OnSkip() = 0;
  virtual void OnStop() = 0;
  virtual void Subscribe() {}
  virtual void Unsubscribe() {}
  // Runs when the component is destroyed, after it was marked disposed.
  virtual void Destroy() {}
  virtual void OnDispose() {
    if (!_isDisposed) OnSkip();
  }

  void OnEnable() final { Subscribe(); }
  void OnDisable() final { Unsubscribe(); }
  void OnDestroy() final {
    _isDisposed = true;
    Destroy();
  }

private:
  bool _isDisposed = false;
};

}  // namespace game
