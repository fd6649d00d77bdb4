#pragma once
// How the antagonist crosses an off-mesh link: the link's object carries, beside
// the engine's OffMeshLink, one link component (ClimbingLink, JumpingOffLink or
// DefaultLink) that runs the crossing AgentLinking hands it.
#include <cstdint>

#include "engine/core/enum_names.h"
#include "engine/scene/transform.h"

namespace game {

enum class LinkType : std::int32_t { None = 0, Climbing = 1, Jumping = 2, Default = 3 };
ENGINE_ENUM(LinkType, None, Climbing, Jumping, Default)

class INavigationLink {
public:
  virtual ~INavigationLink() = default;
  // Where the crossing ends.
  virtual engine::Transform* EndPoint() const = 0;
  virtual LinkType Type() const = 0;
  // Aborts the crossing and gives the agent back.
  virtual void Break() = 0;
  // Freezes the crossing where it is.
  virtual void Stop() = 0;
  // Lets a frozen crossing go on.
  virtual void Resume() = 0;
};

}  // namespace game
