/*
 * Holds raw pointers to the scene's stoppable players, so those players must outlive the two
 * subscriptions. Dispose removes only the subscriptions and leaves the players as they are, since
 * disposing them belongs to the travel handler.
 */
#include "game/composition/scenes/animations_ender.h"

namespace game {

AnimationsEnder::AnimationsEnder(std::vector<IStopable*> stopables, Travel& travel, ICatchPlayer& catchPlayer)
    : _stopables(std::move(stopables)), _travel(travel), _catchPlayer(catchPlayer) {
  _travelToken = _travel.OnTravel.Subscribe(this, &AnimationsEnder::DisposeAnimations);
  _catchToken = _catchPlayer.OnCatch().Subscribe(this, &AnimationsEnder::StopAnimations);
}

void AnimationsEnder::Dispose() {
  _travel.OnTravel.Unsubscribe(_travelToken);
  _catchPlayer.OnCatch().Unsubscribe(_catchToken);
}

void AnimationsEnder::StopAnimations() {
  for (IStopable* stopable : _stopables) stopable->Stop();
}

void AnimationsEnder::DisposeAnimations() {
  for (IStopable* stopable : _stopables) stopable->Dispose();
}

}  // namespace game
