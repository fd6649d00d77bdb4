#pragma once
// What the collision triggers ask of the game's surface table for contacts with
// objects tagged "CustomSurface": the tags of the surface under the collision's
// first contact. The player's SurfaceManager answers it.
#include "game/collision/thudra_tags.h"

namespace engine {
struct Collision;
}

namespace game {

class ICustomSurfaceTags {
public:
  virtual ~ICustomSurfaceTags() = default;
  // The collision has at least one contact.
  virtual ThudraTagMask GetThudraTagMask(const engine::Collision& collision) = 0;
};

}  // namespace game
