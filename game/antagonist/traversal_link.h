#pragma once
// TraversalLink<T>: what the plain-passage and drop links share. The link keeps
// its start and end points and the running traversal T; Stop, Resume and Break
// go to that traversal, and the link disposes it only when its crossing ended
// with the link's token uncancelled, so a broken crossing keeps it for its Break.
#include <memory>

#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/antagonist/navigation_link.h"
#include "game/base/utils/async_extensions.h"

namespace game {

template <class T>
class TraversalLink : public engine::Component, public INavigationLink {
public:
  engine::Transform* EndPoint() const override { return _endPoint.Get(); }
  void Break() override {
    AsyncExtensions::TryCancel(_token);
    if (_traversal) _traversal->Break();
  }
  void Stop() override {
    if (_traversal) _traversal->Stop();
  }
  void Resume() override {
    if (_traversal) _traversal->Resume();
  }

protected:
  template <class V>
  void PointFields(V& v) {
    v("_startPoint", _startPoint);
    v("_endPoint", _endPoint);
  }

  // Runs `cross(traversal, token)` as the link's crossing.
  template <class Cross>
  engine::Task<> Run(std::shared_ptr<T> traversal, Cross cross) {
    _traversal = traversal;
    const engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
    co_await cross(*traversal, token);
    if (!token.IsCancellationRequested()) traversal->Dispose();
  }

  void OnDestroy() override {
    AsyncExtensions::CancelAndDispose(_token);
    _traversal.reset();
  }

  engine::Ref<engine::Transform> _startPoint, _endPoint;
  float _setPoseDuration = 1;

private:
  std::shared_ptr<T> _traversal;
  CancellationSource _token;
};

}  // namespace game
