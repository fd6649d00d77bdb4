#pragma once
// CheckNavmesh: whether the player stands on the walkable navigation mesh,
// sampled every 5 frames (OnPositionAtNavmeshChanged on a change), and the
// static test of a point against the "Walkable" area.
#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/utils/async_extensions.h"
#include "game/player/player.h"

namespace game {

class CheckNavmesh : public engine::AsyncOwner, public engine::di::IInitializable, public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<Player&>;
  explicit CheckNavmesh(Player& player);

  void Initialize() override;
  void Dispose() override;

  bool PlayerAtNavmesh() const { return _playerAtNavmesh; }
  engine::Event<> OnPositionAtNavmeshChanged;

  // A point of the "Walkable" area lies within `distance` of `position`.
  static bool CheckPosition(const engine::Vector3& position, float distance);
  static bool CheckPosition(const engine::Vector3& position, float distance, engine::Vector3& closest);

  std::string AsyncOwnerName() const override { return "CheckNavmesh"; }

private:
  engine::Task<> Poll(engine::CancellationToken token);

  Player& _player;
  CancellationSource _token;
  bool _playerAtNavmesh = false;
};

}  // namespace game
