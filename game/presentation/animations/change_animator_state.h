#pragma once
// ChangeAnimatorState: from its first frame, sets a random trigger of _keys on an
// animator after each random wait between _minTime and _maxTime seconds of scaled
// time (a paused game fires nothing). The times are used as given: a draw below
// zero waits for the next update. With no keys it logs "Keys is empty" and stops;
// destroying the component ends the loop.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/base/utils/async_extensions.h"

namespace game {

class ChangeAnimatorState : public engine::Component {
public:
  ChangeAnimatorState();

  template <class V>
  void Fields(V& v) {
    v("_animator", _animator);
    v("_minTime", _minTime);
    v("_maxTime", _maxTime);
    v("_keys", _keys);
  }

protected:
  void Start() override;
  void OnDestroy() override { AsyncExtensions::CancelAndDispose(_token); }

private:
  engine::Task<> ChangeStates(engine::CancellationToken token);

  engine::Ref<engine::Animator> _animator;
  float _minTime = 0;
  float _maxTime = 0;
  std::vector<std::string> _keys;
  CancellationSource _token;
};

}  // namespace game
