#pragma once
// WayPoint: a designer-placed group of patrol spots and hand-placed points of
// interest. Its points of interest are one PatrolInterest per spot (a look
// around), then the designer's; a pick is weighted over those not cooling down.
// PatrolChangeTrigger names the way points of a patrol zone, which become
// current when the player walks into one of its trigger volumes.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/antagonist/navigation.h"
#include "game/antagonist/points_of_interest.h"
#include "game/base/contracts/way_point.h"
#include "game/player/triggers/player_trigger.h"

namespace game {

class WayPoint : public engine::Component {
public:
  class PatrolInterest : public IPointOfInterest {
  public:
    PatrolInterest(engine::Transform& transform, AntagonistStats& stats, AgentAnimator& animator, float weight);
    engine::Vector3 Position() const override { return _transform->Position(); }
    engine::Quaternion Rotation() const override { return _transform->Rotation(); }
    game::InterestType InterestType() const override { return game::InterestType::Patrol; }
    float Weight() const override { return _weight; }
    bool Available() const override { return _timeAvailable.Available(); }
    engine::Task<> Interact(engine::CancellationToken token) override;
    const engine::Transform& Spot() const { return *_transform; }

  private:
    TimeAvailable _timeAvailable{10};
    engine::Ref<engine::Transform> _transform;
    AntagonistStats& _stats;
    AgentAnimator& _animator;
    float _weight;
  };

  void Construct(AntagonistStats& stats, AgentAnimator& animator);

  // A weighted pick over the points not cooling down; false when none is available.
  bool TryGetPoint(IPointOfInterest*& point) const;
  bool TryGetPointBy(InterestType type, IPointOfInterest*& point) const;
  const std::vector<IPointOfInterest*>& Weights() const { return _weightsView; }

  template <class V>
  void Fields(V& v) {
    v("_points", _points);
    v("_pointsOfInterest", _pointsOfInterest);
  }

private:
  static bool Pick(const std::vector<IPointOfInterest*>& points, IPointOfInterest*& point);

  std::vector<engine::Ref<engine::Transform>> _points;
  std::optional<std::vector<engine::InterfaceRef<IPointOfInterest>>> _pointsOfInterest;
  AntagonistStats* _stats = nullptr;
  AgentAnimator* _animator = nullptr;
  std::vector<std::unique_ptr<PatrolInterest>> _patrolInterests;
  std::vector<IPointOfInterest*> _weightsView;
  std::map<InterestType, std::vector<IPointOfInterest*>> _pointsCache;
};

// A developer check of the triangle search: from the component's own pose along
// its forward vector, 1 m long and at least 1 m away; the result is discarded.
class TestPoints : public engine::Component {
public:
  void Check();

  template <class V>
  void Fields(V& v) {
    v("_pointsTransforms", _pointsTransforms);
  }

private:
  std::vector<engine::Ref<WayPoint>> _pointsTransforms;
  Navigation _navigation;
};

class PatrolChangeTrigger : public engine::Component {
public:
  engine::Event<PatrolChangeTrigger&> OnPlayerEnter;
  const std::vector<engine::Ref<WayPoint>>& GetPoints() const { return _points; }

  template <class V>
  void Fields(V& v) {
    v("_playerTriggers", _playerTriggers);
    v("_points", _points);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  std::vector<engine::Ref<PlayerTrigger>> _playerTriggers;
  std::vector<engine::Ref<WayPoint>> _points;
  std::vector<engine::EventToken> _tokens;
};

}  // namespace game
