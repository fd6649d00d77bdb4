#pragma once
// AntagonistBody: the antagonist's scene component, on its main collider's object
// (where door and antagonist triggers look for it). The brain moves the
// antagonist only through it: it forwards to the agent movement and the link
// crossing, owns the catch area and the catch ray, passes on thrown items and
// walk steps, turns and moves the antagonist by tweens for scripted moments, and
// is a door agent (priority 1, doors open by themselves). Movement requests are
// honoured only while IsActive.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/antagonist/agent_linking.h"
#include "game/antagonist/agent_movement.h"
#include "game/antagonist/navigation_link.h"
#include "game/antagonist/projectile_trigger.h"
#include "game/base/utils/transforms.h"
#include "game/player/doors_opening.h"
#include "game/player/triggers/player_trigger.h"

namespace game {

class AntagonistBody : public engine::Component, public IDoorsOpening, public IChangableTransform {
public:
  // Cleared by the Disabled state, set again when it is left.
  bool IsActive = false;

  engine::Event<> OnPathComplete;
  engine::Event<> OnPlayerTouch;
  engine::Event<IThrowable&> OnProjectileEnter;
  engine::Event<> OnAntagonistStep;
  engine::Event<INavigationLink&> OnLinkingStart;
  engine::Event<> OnLinkingEnd;

  // --- movement (only while IsActive)
  void Stop();
  void ChaseTo(const ITransform& target);
  void MoveTo(const engine::Vector3& point);
  void MoveTo(const engine::Transform& point) { MoveTo(point.Position()); }
  void SetSpeed(float speed);
  void ActiveAgentUpdating(bool active);
  // A complete path exists; false while the body's object is inactive.
  bool CanMoveTo(const engine::Vector3& point) const;
  bool CanMoveTo(const ITransform& target) const { return CanMoveTo(target.Position()); }
  bool CanMoveTo(const ITransform& target, float& distance) const;
  void SetPosition(const engine::Vector3& position) override;
  void SetRotation(const engine::Quaternion& rotation) override;
  void SetPositionAndRotation(const engine::Vector3& position, const engine::Quaternion& rotation) override {
    SetPosition(position);
    SetRotation(rotation);
  }

  // --- links
  void BreakLink();
  void StopLinking();
  game::LinkType LinkingType() const;
  bool Linking() const;

  // --- pose and agent state
  engine::Vector3 Position() const override;
  engine::Quaternion Rotation() const override;
  float StoppingDistance() const;
  float RemainingDistance() const;
  bool IsOnNavMesh() const;
  engine::Vector3 LastPoint() const;
  // The scripted move's speed while one runs, else the agent's.
  float CurrentSpeed() const;
  float CatchAreaRadius() const { return _catchAreaRadius; }
  bool IsBodyEnabled() const { return gameObject().ActiveSelf(); }
  void SetIsBodyEnabled(bool enabled) { gameObject().SetActive(enabled); }
  AgentMovement* Movement() const { return _movement.Get(); }

  // --- catch
  bool IsPlayerInCatchArea() const { return _playerTrigger && _playerTrigger->IsPlayerInTrigger(); }
  // The catch ray to the point is clear; always false with the ray check off.
  bool TryRaycast(const engine::Transform& catchPoint) const;

  // --- scripted moves: a cancelled token stops the move where it stands
  engine::Task<> ChangeRotationTo(engine::Quaternion to, float duration, engine::CancellationToken token,
                                  engine::Ease ease = engine::Ease::Linear);
  engine::Task<> ChangePositionTo(engine::Vector3 to, float duration, engine::CancellationToken token,
                                  engine::Ease ease = engine::Ease::Linear);
  engine::Task<> ChangePositionBySpeed(engine::Vector3 to, float speed, engine::CancellationToken token,
                                       engine::Ease ease = engine::Ease::Linear);
  void SetPositionChangingTimeScale(float scale);
  void SetRotationChangingTimeScale(float scale);

  // --- door agent
  int Priority() const override { return 1; }
  bool AutoOpen() const override { return true; }

  // The walk animation's footstep event.
  void OnStep() { OnAntagonistStep.Raise(); }

  template <class V>
  void Fields(V& v) {
    v("_movement", _movement);
    v("_linking", _linking);
    v("_playerTrigger", _playerTrigger);
    v("_projectileTrigger", _projectileTrigger);
    v("_checkCathWithRay", _checkCathWithRay);
    v("_catchRayPoint1", _catchRayPoint1);
    v("_catchLayerMask", _catchLayerMask);
    v("_catchAreaRadius", _catchAreaRadius);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Transform* MovedTransform() const;
  std::uint32_t CatchMask() const;
  static void StopIfCancelled(engine::Tween& tween, const engine::CancellationToken& token);

  engine::Ref<AgentMovement> _movement;
  engine::Ref<AgentLinking> _linking;
  engine::Ref<PlayerTrigger> _playerTrigger;
  engine::Ref<ProjectileTrigger> _projectileTrigger;
  bool _checkCathWithRay = true;
  engine::Ref<engine::Transform> _catchRayPoint1;
  std::vector<std::string> _catchLayerMask;
  float _catchAreaRadius = 0.25f;
  engine::Tween _movePosition, _moveRotation;
  float _currentSpeed = 0;
  engine::EventToken _touchToken, _projectileToken, _pathToken, _linkStartToken, _linkEndToken;
};

}  // namespace game
