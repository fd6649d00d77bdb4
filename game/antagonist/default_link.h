#pragma once
// DefaultLink: the link component of a plain passage. StartMove runs a
// DefaultMove from the start point to the end point. Stop, Resume and Break go to
// the running walk. The link disposes the walk only when it ended with the link's
// token uncancelled: a broken walk keeps it for its Break.
#include <memory>

#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/antagonist/default_move.h"
#include "game/antagonist/navigation_link.h"
#include "game/base/utils/async_extensions.h"

namespace game {

class DefaultLink : public engine::Component, public INavigationLink {
public:
  engine::Task<> StartMove(std::shared_ptr<DefaultMove> move);

  engine::Transform* EndPoint() const override { return _endPoint.Get(); }
  LinkType Type() const override { return LinkType::Default; }
  void Break() override;
  void Stop() override;
  void Resume() override;

  template <class V>
  void Fields(V& v) {
    v("_startPoint", _startPoint);
    v("_endPoint", _endPoint);
    v("_setPoseDuration", _setPoseDuration);
  }

protected:
  void OnDestroy() override;

private:
  engine::Ref<engine::Transform> _startPoint, _endPoint;
  float _setPoseDuration = 1;
  std::shared_ptr<DefaultMove> _move;
  CancellationSource _token;
};

}  // namespace game
