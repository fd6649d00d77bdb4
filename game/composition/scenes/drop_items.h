#pragma once
// DropItems: the player drops the held item (with the player data's drop
// force, through the hands' drop receiver) when caught and when travelling.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/contracts/catch_events.h"
#include "game/composition/scenes/travel.h"
#include "game/player/player.h"

namespace game {

class DropItems : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<Player&, ICatchPlayer&, Travel&>;
  DropItems(Player& player, ICatchPlayer& catchPlayer, Travel& travel)
      : _player(player), _catchPlayer(catchPlayer), _travel(travel) {
    _catchToken = _catchPlayer.OnCatch().Subscribe(this, &DropItems::DropItem);
    _travelToken = _travel.OnTravel.Subscribe(this, &DropItems::DropItem);
  }
  void Dispose() override {
    _catchPlayer.OnCatch().Unsubscribe(_catchToken);
    _travel.OnTravel.Unsubscribe(_travelToken);
  }

private:
  void DropItem() { _player.DropItem(); }

  Player& _player;
  ICatchPlayer& _catchPlayer;
  Travel& _travel;
  engine::EventToken _catchToken, _travelToken;
};

}  // namespace game
