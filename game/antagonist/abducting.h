#pragma once
// IAbducting: an abduction place. Abduct puts the player (and the antagonist)
// there and plays the place's own sequence; the task ends with that sequence.
// BaseAbduction: the scene component every place derives from; its Abduct is
// the same for every place, its OnAbduct is the place's own sequence.
#include <vector>

#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/antagonist/antagonist.h"
#include "game/base/contracts/catch_events.h"
#include "game/base/contracts/scene_event.h"
#include "game/player/player.h"

namespace game {

using AbductionEvents = std::vector<engine::InterfaceRef<IEvent>>;

class IAbducting {
public:
  virtual ~IAbducting() = default;
  virtual engine::Task<> Abduct(Antagonist& antagonist, Player& player) = 0;
  virtual game::AbductionType AbductionType() const = 0;
};

class BaseAbduction : public engine::Component, public IAbducting {
public:
  // The player at the player point with the camera point's local rotation
  // reset; the antagonist at a random one of its teleport points, when there
  // are any; then the place's own sequence, which ends with `_events`.
  engine::Task<> Abduct(Antagonist& antagonist, Player& player) override;

  template <class V>
  void Fields(V& v) {
    v("_events", _events);
    v("_playerPoint", _playerPoint);
    v("_antagonistTeleport", _antagonistTeleport);
  }

protected:
  virtual engine::Task<> OnAbduct(Player& player, const AbductionEvents& events) = 0;

private:
  AbductionEvents _events;
  engine::Ref<engine::Transform> _playerPoint;
  std::vector<engine::Ref<engine::Transform>> _antagonistTeleport;
};

}  // namespace game
