/*
 * Forwards the game's director calls to an engine PlayableDirector and raises _stopped when that
 * one stops. Awake settles _director before OnEnable subscribes to it; the forwarding calls
 * dereference it, so it must be set by then.
 */
#include "game/presentation/timeline/timeline_director.h"

#include "engine/scene/game_object.h"

namespace game {

void TimelineDirector::Awake() {
  if (!_director) _director = GetComponent<engine::PlayableDirector>();
}

void TimelineDirector::OnEnable() {
  if (engine::PlayableDirector* director = _director.Get())
    _stoppedToken = director->stopped.Subscribe([this](engine::PlayableDirector&) { _stopped.Raise(); });
}

void TimelineDirector::OnDisable() {
  // The subscription captures this, so it must not outlast the enabled state.
  if (engine::PlayableDirector* director = _director.Get()) director->stopped.Unsubscribe(_stoppedToken);
  _stoppedToken = {};
}

void TimelineDirector::Play() { Director().Play(); }

double TimelineDirector::Duration() const { return Director().Duration(); }

void TimelineDirector::SetTime(double time) { Director().SetTime(time); }

void TimelineDirector::Evaluate() { Director().Evaluate(); }

}  // namespace game
