#pragma once
// AnimationsEnder: on a catch every stoppable player of the scene is stopped
// where it stands; on travel every one is disposed. Both go through the
// players in the order the scene container lists them.
#include <vector>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/contracts/animation_interfaces.h"
#include "game/base/contracts/catch_events.h"
#include "game/composition/scenes/travel.h"

namespace game {

class AnimationsEnder : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<std::vector<IStopable*>, Travel&, ICatchPlayer&>;
  AnimationsEnder(std::vector<IStopable*> stopables, Travel& travel, ICatchPlayer& catchPlayer);
  void Dispose() override;

private:
  void StopAnimations();
  void DisposeAnimations();

  std::vector<IStopable*> _stopables;
  Travel& _travel;
  ICatchPlayer& _catchPlayer;
  engine::EventToken _travelToken, _catchToken;
};

}  // namespace game
