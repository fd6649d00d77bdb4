#pragma once
// The pose interfaces of everything with a world pose (the player, the
// antagonist, hiding places, way points).
#include "engine/core/math.h"

namespace game {

class ITransform {
public:
  virtual ~ITransform() = default;
  virtual engine::Vector3 Position() const = 0;
  virtual engine::Quaternion Rotation() const = 0;
};

class IChangableTransform : public ITransform {
public:
  virtual void SetPosition(const engine::Vector3& position) = 0;
  virtual void SetRotation(const engine::Quaternion& rotation) = 0;
  virtual void SetPositionAndRotation(const engine::Vector3& position, const engine::Quaternion& rotation) = 0;
};

}  // namespace game
