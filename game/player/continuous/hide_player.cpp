/*
 * Condenses the enter and exit events of the bound shelters into one hidden flag and one current
 * shelter. Both handlers write that state before raising their own event, so listeners already
 * read the new values.
 */
#include "game/player/continuous/hide_player.h"

#include <memory>
#include <stdexcept>

#include "game/player/continuous/continuous_subscriptions.h"

namespace game {

HidePlayer::HidePlayer(IPlayerAbduction& abduction, std::vector<IShelter*> shelters)
    : _abduction(abduction), _shelters(std::move(shelters)) {
  _abductionToken = _abduction.OnAbductAnimationEnd().Subscribe([this] { DropState(); });
  for (IShelter* shelter : _shelters) {
    IShelter& s = *shelter;
    _subscriptions.Add(
        std::make_shared<ContinuousSubscriptions>(s, [this, &s] { ShelterEnter(s); }, [this] { ShelterExit(); }, nullptr, nullptr));
  }
}

void HidePlayer::ShelterEnter(IShelter& shelter) {
  if (_isHid) throw std::logic_error("Trying to hide in a hidden state");
  _currentShelter = &shelter;
  _isHid = true;
  OnEnter.Raise();
}

void HidePlayer::ShelterExit() {
  if (!_isHid) throw std::logic_error("Trying to get out of cover without being in cover");
  _currentShelter = nullptr;
  _isHid = false;
  OnExit.Raise();
}

// Unlike ShelterExit, this accepts a player who is not hidden, so an abduction may end in either
// state without throwing.
void HidePlayer::DropState() {
  _currentShelter = nullptr;
  _isHid = false;
}

// Both kinds of subscription hold handlers that capture this.
void HidePlayer::Dispose() {
  _abduction.OnAbductAnimationEnd().Unsubscribe(_abductionToken);
  _subscriptions.UnsubscribeAll();
}

}  // namespace game
