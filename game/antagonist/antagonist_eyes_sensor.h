#pragma once
// AntagonistEyesSensor: the antagonist's sight, once per frame after every
// update. The player is looked at when nearer than the look distance, inside the
// view cone and hit by one of a small fan of rays around the line to the player
// (the straight line itself is not cast); a sight timer must fill before the
// player counts as seen, except within the delay-see distance. OnGetInSight and
// OnGetOutSight report the changes; the aim point follows the player's head while
// the player is seen and rests at its default place otherwise.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/antagonist/antagonist_bindings.h"
#include "game/antagonist/antagonist_eyes_data.h"
#include "game/antagonist/antagonist_stats.h"
#include "game/player/player.h"

namespace game {

class AntagonistEyesSensor : public engine::di::ILateTickable {
public:
  using Inject = engine::di::Ctor<AntagonistStats&, Player&, AntagonistEyesData&, AntagonistBindings&>;
  AntagonistEyesSensor(AntagonistStats& stats, Player& player, AntagonistEyesData& eyesData,
                       AntagonistBindings& bindings);

  void LateTick() override;

  // Seen, and the run record lets the antagonist see the player.
  bool IsPlayerVisible() const { return _isPlayerVisible && _stats.CanSeePlayer(); }
  // The sight timer, 0 to 1.
  float SightTimer() const { return _timer; }

  engine::Event<> OnGetInSight;
  engine::Event<> OnGetOutSight;

private:
  void CheckVisibility();
  // True at the first ray of the fan whose first hit is tagged "Player".
  bool RaycastToPlayer(const engine::Vector3& origin) const;
  bool CastRay(const engine::Vector3& origin, const engine::Vector3& direction) const;

  AntagonistStats& _stats;
  Player& _player;
  AntagonistEyesData& _eyesData;
  AntagonistBindings& _bindings;
  engine::Ref<engine::Transform> _raycastPoint, _aimPoint, _defaultAimPoint;
  engine::Vector3 _playerDirection{0, 0, 0};
  engine::Vector3 _velocity{0, 0, 0};
  float _angleToPlayer = 0;
  float _timer = 0;
  bool _isPlayerVisible = false;
};

}  // namespace game
