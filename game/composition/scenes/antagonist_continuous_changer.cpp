/*
 * Turns interaction and travel events into antagonist state changes and remembers whether the
 * present disable is its own. Its moves to Disabled are bracketed by _moving, which lets
 * StateChanged tell them from transitions made elsewhere. A transition from elsewhere clears
 * _ownsDisable, and ContiniousEnd then restores nothing.
 */
#include "game/composition/scenes/antagonist_continuous_changer.h"

namespace game {

AntagonistContinuousChanger::AntagonistContinuousChanger(Antagonist& antagonist, ContinuousControl& continuousControl,
                                                         Travel& travel)
    : _antagonist(antagonist), _continuousControl(continuousControl), _travel(travel) {
  _startToken = _continuousControl.OnContiniousStart.Subscribe(this, &AntagonistContinuousChanger::ContiniousStart);
  _endToken = _continuousControl.OnContiniousEnd.Subscribe(this, &AntagonistContinuousChanger::ContiniousEnd);
  _changedToken = _continuousControl.OnContiniousChanged.Subscribe(this, &AntagonistContinuousChanger::ContiniousChanged);
  _travelToken = _travel.OnTravel.Subscribe(this, &AntagonistContinuousChanger::OnTravel);
  _stateToken = _antagonist.OnStateChanged.Subscribe(this, &AntagonistContinuousChanger::StateChanged);
}

void AntagonistContinuousChanger::Dispose() {
  _continuousControl.OnContiniousStart.Unsubscribe(_startToken);
  _continuousControl.OnContiniousEnd.Unsubscribe(_endToken);
  _continuousControl.OnContiniousChanged.Unsubscribe(_changedToken);
  _travel.OnTravel.Unsubscribe(_travelToken);
  _antagonist.OnStateChanged.Unsubscribe(_stateToken);
}

void AntagonistContinuousChanger::Disable() {
  const bool wasActive = _antagonist.IsActive();
  _moving = true;
  _antagonist.MoveToState(EnemyState::Disabled);
  _moving = false;
  // Set here but not cleared: if permissions change during an interaction, a second call finds the
  // antagonist already inactive and must keep the claim made by the first.
  if (wasActive) _ownsDisable = true;
}

void AntagonistContinuousChanger::ContiniousStart(IPermissive& permissive) {
  if (!permissive.Permessions().IsAntagonistEnabled) Disable();
}

void AntagonistContinuousChanger::ContiniousChanged(IPermissive& permissive) {
  if (!permissive.Permessions().IsAntagonistEnabled) Disable();
}

void AntagonistContinuousChanger::ContiniousEnd() {
  if (_ownsDisable && !_isTravel && _antagonist.EnemyState() == EnemyState::Disabled) {
    // Given up before the move, because _moving is false here and StateChanged would clear the
    // claim anyway.
    _ownsDisable = false;
    _antagonist.MoveToState(EnemyState::LookAround);
  }
}

void AntagonistContinuousChanger::OnTravel() {
  // Stays true from here on, so an interaction that ends after travel has begun cannot wake the
  // antagonist.
  _isTravel = true;
  _ownsDisable = false;
  _moving = true;
  _antagonist.MoveToState(EnemyState::Disabled);
  _moving = false;
}

void AntagonistContinuousChanger::StateChanged(EnemyState) {
  if (!_moving) _ownsDisable = false;
}

}  // namespace game
