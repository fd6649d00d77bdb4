#pragma once
// AgentMovement: the antagonist's walk on the navigation mesh. It sends the
// agent to a point or keeps re-pathing towards a moving target, raises
// OnPathComplete when the agent has arrived, notices the agent stepping onto an
// off-mesh link that carries an INavigationLink (OnLinkingStart) and off it
// again (OnLinkingEnd), and places the antagonist only on the walkable mesh.
#include <cstdint>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/antagonist/navigation_link.h"
#include "game/base/utils/async_extensions.h"
#include "game/base/utils/transforms.h"

namespace game {

class AgentMovement : public engine::Component, public IChangableTransform {
public:
  engine::Event<INavigationLink&> OnLinkingStart;
  engine::Event<> OnLinkingEnd;
  engine::Event<> OnPathComplete;

  engine::Vector3 Position() const override { return transform().Position(); }
  engine::Quaternion Rotation() const override { return transform().Rotation(); }
  // Only onto the walkable mesh within 0.5 m; elsewhere "Cant move agent" and nothing moves.
  void SetPosition(const engine::Vector3& position) override;
  void SetRotation(const engine::Quaternion& rotation) override { transform().SetRotation(rotation); }
  void SetPositionAndRotation(const engine::Vector3& position, const engine::Quaternion& rotation) override {
    SetPosition(position);
    SetRotation(rotation);
  }

  void MoveTo(const engine::Vector3& point);
  // Re-paths to the target every _updateDelay ms while it can be reached.
  void ChaseTo(const ITransform& target);
  void Stop();
  void SetSpeed(float speed);
  void ActiveAgentUpdating(bool active);
  bool CanMoveTo(const engine::Vector3& point) const;
  bool CanMoveTo(const ITransform& target) const { return CanMoveTo(target.Position()); }
  bool CanMoveTo(const ITransform& target, float& distance) const;

  float Speed() const { return _speed; }
  bool Linking() const { return _linking; }
  // The configured speed while the agent is off, else the agent's speed now.
  float Velocity() const;
  engine::Vector3 LastPoint() const;
  bool IsOnNavMesh() const;
  float RemainingDistance() const;
  float StoppingDistance() const;
  engine::NavMeshAgent* Agent() const { return _agent.Get(); }
  int UpdateDelay() const { return _updateDelay; }

  template <class V>
  void Fields(V& v) {
    v("_updateDelay", _updateDelay);
  }

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  bool AgentOn() const;
  engine::Task<> ChaseLoop(engine::CancellationToken token);

  engine::Ref<engine::NavMeshAgent> _agent;
  int _updateDelay = 200;  // ms between two re-paths of a chase
  CancellationSource _token;
  const ITransform* _target = nullptr;
  float _speed = 0;
  bool _linking = false;
};

}  // namespace game
