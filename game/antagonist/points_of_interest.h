#pragma once
// Points of interest: places the antagonist walks to and what it does there.
// Each has a 10-second cool-down (TimeAvailable, on the scaled game clock)
// during which it is unavailable and so weighs nothing in the point search.
// CrouchInterest turns and looks crouching, LookOutInterest turns and looks out
// to one side, ShelterInterest turns to a hiding place and by chance pulls the
// hidden player out. (The patrol spot's kind, PatrolInterest, is WayPoint's.)
#include <cstdint>

#include "engine/async/cancellation.h"
#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/base/contracts/way_point.h"
#include "game/player/continuous/continuous.h"

namespace game {

class AgentAnimator;
class AntagonistBody;
class AntagonistStats;
class AntagonistStateMachine;

class TimeAvailable {
public:
  explicit TimeAvailable(float time) : _time(time) {}
  // Available at once.
  void InitTimer();
  bool Available() const;
  // Starts the cool-down.
  void DropTimer();

private:
  float _time;
  double _lastTime = 0;
};

class CrouchInterest : public engine::Component, public IPointOfInterest {
public:
  void Construct(AntagonistBody& body, AgentAnimator& animator);

  engine::Vector3 Position() const override { return transform().Position(); }
  engine::Quaternion Rotation() const override { return transform().Rotation(); }
  game::InterestType InterestType() const override { return game::InterestType::Crouch; }
  float Weight() const override { return _weight; }
  bool Available() const override { return _timeAvailable.Available(); }
  engine::Task<> Interact(engine::CancellationToken token) override;

  template <class V>
  void Fields(V& v) {
    v("_weight", _weight);
  }

private:
  float _weight = 1;
  TimeAvailable _timeAvailable{10};
  AntagonistBody* _body = nullptr;
  AgentAnimator* _animator = nullptr;
};

class LookOutInterest : public engine::Component, public IPointOfInterest {
public:
  enum class Side : std::int32_t { Left = 0, Right = 1 };

  void Construct(AntagonistBody& body, AgentAnimator& animator);

  engine::Vector3 Position() const override { return transform().Position(); }
  engine::Quaternion Rotation() const override { return transform().Rotation(); }
  game::InterestType InterestType() const override {
    return _side == Side::Left ? game::InterestType::LookOutLeft : game::InterestType::LookOutRight;
  }
  float Weight() const override { return _weight; }
  bool Available() const override { return _timeAvailable.Available(); }
  engine::Task<> Interact(engine::CancellationToken token) override;

  template <class V>
  void Fields(V& v) {
    v("_side", _side);
    v("_weight", _weight);
  }

private:
  Side _side = Side::Left;
  float _weight = 1;
  TimeAvailable _timeAvailable{10};
  AntagonistBody* _body = nullptr;
  AgentAnimator* _animator = nullptr;
};
ENGINE_ENUM(LookOutInterest::Side, Left, Right)

// One per hiding place, made by it with the pose of its catch start point.
class ShelterInterest : public engine::AsyncOwner, public IPointOfInterest {
public:
  ShelterInterest(IShelter& shelter, AgentAnimator& agentAnimator, AntagonistBody& antagonist,
                  AntagonistStats& antagonistStats, AntagonistStateMachine& antagonistStateMachine,
                  engine::Vector3 position, engine::Quaternion rotation, float weight, float setPositionDuration,
                  float delay);
  ~ShelterInterest() override;
  void Dispose();

  engine::Vector3 Position() const override { return _position; }
  engine::Quaternion Rotation() const override { return _rotation; }
  game::InterestType InterestType() const override { return game::InterestType::Shelter; }
  float Weight() const override { return _weight; }
  bool Available() const override { return _timeAvailable.Available(); }
  engine::Task<> Interact(engine::CancellationToken token) override;
  bool InShelter() const { return _inShelter; }

  std::string AsyncOwnerName() const override { return "ShelterInterest"; }

private:
  IShelter& _shelter;
  AgentAnimator& _agentAnimator;
  AntagonistBody& _antagonist;
  AntagonistStats& _antagonistStats;
  AntagonistStateMachine& _antagonistStateMachine;
  engine::Vector3 _position;
  engine::Quaternion _rotation;
  float _weight;
  float _setPositionDuration;  // seconds
  float _delay;                // seconds
  TimeAvailable _timeAvailable{10};
  bool _inShelter = false;
  bool _disposed = false;
  engine::EventToken _enterToken, _exitToken, _interruptToken;
};

// The generic look-around of an arrival: the fast pose while Searching.
engine::Task<> LookAroundByLevel(AgentAnimator& animator, const AntagonistStats& stats,
                                 engine::CancellationToken token);

}  // namespace game
