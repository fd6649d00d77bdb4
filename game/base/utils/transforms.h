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

// Virtual: a class may reach ITransform through several pose interfaces (a way
// point that can be moved).
class IChangableTransform : public virtual ITransform {
public:
  virtual void SetPosition(const engine::Vector3& position) = 0;
  virtual void SetRotation(const engine::Quaternion& rotation) = 0;
  virtual void SetPositionAndRotation(const engine::Vector3& position, const engine::Quaternion& rotation) = 0;
};

}  // namespace game
