#pragma once
// GetInterest: where the antagonist goes next, from the current patrol zone.
// While Searching it prefers the way points ahead of it toward the player (a
// triangle on the ground), then those close around the player; otherwise those
// within a sphere around the player; failing those, the usable way point nearest
// the player. Zones change when the player enters a zone trigger and, after an
// abduction, to the first zone.
#include <vector>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/antagonist/antagonist_body.h"
#include "game/antagonist/antagonist_stats.h"
#include "game/antagonist/navigation.h"
#include "game/antagonist/player_abduction.h"
#include "game/antagonist/way_point.h"
#include "game/player/player.h"

namespace game {

class GetInterest : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<AntagonistBody&, Player&, AntagonistStats&, PlayerAbduction&,
                                  std::vector<WayPoint*>*, std::vector<PatrolChangeTrigger*>*>;
  // Throws "Patrol points cannot be null" without default way points.
  GetInterest(AntagonistBody& antagonistBody, Player& player, AntagonistStats& stats, PlayerAbduction& abduction,
              std::vector<WayPoint*>* patrolPoints, std::vector<PatrolChangeTrigger*>* patrolTriggers);

  bool TryGetPointOfInterest(IPointOfInterest*& interest, float minDistance);
  bool TryGetAroundPlayerBy(InterestType type, IPointOfInterest*& interest, float minDistance);
  const std::vector<WayPoint*>& CurrentPoints() const { return _patrolPoints; }

  void Dispose() override;

  engine::Event<> OnPointsChanged;

private:
  bool AroundPlayer(const std::vector<WayPoint*>& candidates, float minDistance, std::vector<WayPoint*>& found) const;
  bool NearestPoint(std::vector<WayPoint*> candidates, IPointOfInterest*& interest) const;
  void PlayerEnter(PatrolChangeTrigger& trigger);
  void AbductAnimationEnd();

  AntagonistBody& _antagonistBody;
  Player& _player;
  AntagonistStats& _stats;
  PlayerAbduction& _abduction;
  Navigation _navigation;
  std::vector<PatrolChangeTrigger*> _patrolTriggers;
  PatrolChangeTrigger* _currentTrigger = nullptr;
  std::vector<WayPoint*> _patrolPoints;
  std::vector<engine::EventToken> _triggerTokens;
  engine::EventToken _abductionToken;
};

}  // namespace game
