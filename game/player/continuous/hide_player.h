#pragma once
// HidePlayer: whether the player hides, and in which shelter, over every shelter
// the scene binds as IShelter. A shelter's OnEnter hides the player and its
// OnExit (any shelter's) shows it again; the end of the abduction's animation
// shows the player without events. An interrupted shelter keeps the player
// hidden: only OnExit or the abduction end it.
#include <vector>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/catch_events.h"
#include "game/base/utils/subscriptions.h"
#include "game/player/continuous/continuous.h"

namespace game {

class HidePlayer : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<IPlayerAbduction&, std::vector<IShelter*>>;
  HidePlayer(IPlayerAbduction& abduction, std::vector<IShelter*> shelters);

  bool IsHid() const { return _isHid; }
  // Set exactly while IsHid holds.
  IShelter* CurrentShelter() const { return _currentShelter.Get(); }

  engine::Event<> OnEnter;
  engine::Event<> OnExit;

  void Dispose() override;

private:
  // Throws "Trying to hide in a hidden state" when already hidden.
  void ShelterEnter(IShelter& shelter);
  // Throws "Trying to get out of cover without being in cover" when not hidden.
  void ShelterExit();
  void DropState();

  IPlayerAbduction& _abduction;
  Subscriptions _subscriptions;
  std::vector<IShelter*> _shelters;
  bool _isHid = false;
  engine::Ref<IShelter> _currentShelter;
  engine::EventToken _abductionToken;
};

}  // namespace game
