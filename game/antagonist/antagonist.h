#pragma once
// The antagonist's facade as the rest of the game drives it: its pose and its
// state. This build has no antagonist behaviour: it keeps the pose and every
// state it is switched to.
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "game/base/contracts/state_switchers.h"
#include "game/base/utils/transforms.h"

namespace game {

enum class EnemyState { LookAround = 0, Chase = 1, MoveToPoint = 2, CatchPlayer = 3, Disabled = 4, Stun = 5, Linking = 6 };
ENGINE_ENUM(EnemyState, LookAround, Chase, MoveToPoint, CatchPlayer, Disabled, Stun, Linking)

class Antagonist : public IStateSwitcher<game::EnemyState>, public IChangableTransform {
public:
  using Interfaces = engine::di::Interfaces<IStateSwitcher<game::EnemyState>, IChangableTransform, ITransform>;

  game::EnemyState EnemyState() const { return _state; }
  void MoveToState(game::EnemyState state) override;
  // Every state it was switched to, in order.
  const std::vector<game::EnemyState>& StateHistory() const { return _history; }

  engine::Vector3 Position() const override { return _position; }
  engine::Quaternion Rotation() const override { return _rotation; }
  void SetPosition(const engine::Vector3& position) override { _position = position; }
  void SetRotation(const engine::Quaternion& rotation) override { _rotation = rotation; }
  void SetPositionAndRotation(const engine::Vector3& position, const engine::Quaternion& rotation) override {
    _position = position;
    _rotation = rotation;
  }

  engine::Event<game::EnemyState> OnStateChanged;

private:
  game::EnemyState _state = game::EnemyState::Disabled;
  std::vector<game::EnemyState> _history;
  engine::Vector3 _position{0, 0, 0};
  engine::Quaternion _rotation{1, 0, 0, 0};
};

}  // namespace game
