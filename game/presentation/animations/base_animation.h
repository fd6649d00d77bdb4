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
//   Enabled → Subscribe(); disabled → Unsubscribe(); destroyed → disposed, then
//   Destroy(), then the sequence source (below) is cancelled and dropped.
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "game/base/contracts/animation_interfaces.h"
#include "game/base/utils/async_extensions.h"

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

  // The cancellation source of the sequence a player runs, for players that run
  // one; made on first use.
  // The token of the current source.
  engine::CancellationToken SequenceToken();
  // Cancels the current source and starts a new one, for a sequence that replaces
  // the running one; the new source's token.
  engine::CancellationToken RenewSequence() { return AsyncExtensions::Refresh(_sequence).Token(); }
  // Cancels the current source; false when there is none or it is already cancelled.
  bool CancelSequence();

  void OnEnable() final { Subscribe(); }
  void OnDisable() final { Unsubscribe(); }
  void OnDestroy() final;

private:
  bool _isDisposed = false;
  CancellationSource _sequence;
};

}  // namespace game
