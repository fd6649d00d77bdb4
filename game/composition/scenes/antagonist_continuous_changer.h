#pragma once
// AntagonistContinuousChanger: switches the antagonist off while a modal
// interaction forbids it and on travel. It gives the antagonist back (LookAround)
// at the interaction's end only when it disabled an active antagonist itself and
// no other transition has happened since: a plot disable is left alone, and
// after travel has begun nothing is restored.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/antagonist/antagonist.h"
#include "game/composition/scenes/travel.h"
#include "game/player/continuous/continuous_control.h"

namespace game {

class AntagonistContinuousChanger : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<Antagonist&, ContinuousControl&, Travel&>;
  AntagonistContinuousChanger(Antagonist& antagonist, ContinuousControl& continuousControl, Travel& travel);

  void Dispose() override;

private:
  void ContiniousStart(IPermissive& permissive);
  void ContiniousChanged(IPermissive& permissive);
  void ContiniousEnd();
  void OnTravel();
  void StateChanged(EnemyState state);
  // Disables the antagonist; the disable is this service's when the antagonist was active.
  void Disable();

  Antagonist& _antagonist;
  ContinuousControl& _continuousControl;
  Travel& _travel;
  bool _isTravel = false;
  bool _ownsDisable = false;
  bool _moving = false;
  engine::EventToken _startToken, _endToken, _changedToken, _travelToken, _stateToken;
};

}  // namespace game
