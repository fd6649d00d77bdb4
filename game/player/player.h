#pragma once
// The player service of a game scene: where the player's body stands. The body
// is the player template's root object.
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "game/base/utils/transforms.h"
#include "game/player/player_bindings.h"

namespace game {

class Player : public IChangableTransform {
public:
  using Interfaces = engine::di::Interfaces<IChangableTransform, ITransform>;
  using Inject = engine::di::Ctor<PlayerBindings&>;
  explicit Player(PlayerBindings& bindings) : _bindings(bindings) {}

  engine::Vector3 Position() const override;
  engine::Quaternion Rotation() const override;
  void SetPosition(const engine::Vector3& position) override;
  void SetRotation(const engine::Quaternion& rotation) override;
  void SetPositionAndRotation(const engine::Vector3& position, const engine::Quaternion& rotation) override;

  PlayerBindings& Bindings() const { return _bindings; }

private:
  PlayerBindings& _bindings;
};

}  // namespace game
