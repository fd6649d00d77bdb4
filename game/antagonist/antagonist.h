/*
 * Gathers the antagonist's parts behind one object that keeps no pose or state of its own. Calls
 * and queries go down to the body, the bindings or the state machine, while events come up from
 * the parts through relays. The constructor sets the relays up and Dispose takes them down, so the
 * events work only between the two.
 */
#pragma once
// Antagonist: the facade through which the rest of the game drives the
// antagonist: its state (MoveToState, EnemyState), its pose (the agent's), its
// scripted placement, and the events of its senses, body and state machine,
// re-raised unchanged.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/transform.h"
#include "game/antagonist/antagonist_bindings.h"
#include "game/antagonist/antagonist_body.h"
#include "game/antagonist/antagonist_ears_sensor.h"
#include "game/antagonist/antagonist_eyes_sensor.h"
#include "game/antagonist/antagonist_state_machine.h"
#include "game/antagonist/enemy_state.h"
#include "game/base/contracts/state_switchers.h"
#include "game/base/utils/subscriptions.h"
#include "game/base/utils/transforms.h"

namespace game {

// Can be handed out as a state switcher or as a transform, so a user that needs only one of these
// roles does not depend on the whole class.
class Antagonist : public IStateSwitcher<game::EnemyState>, public IChangableTransform, public engine::di::IDisposable {
public:
  using Interfaces = engine::di::Interfaces<IStateSwitcher<game::EnemyState>, IChangableTransform, ITransform>;
  using Inject = engine::di::Ctor<AntagonistBindings&, AntagonistBody&, AntagonistEyesSensor&, AntagonistEarsSensor&,
                                  AntagonistStateMachine&>;
  Antagonist(AntagonistBindings& bindings, AntagonistBody& body, AntagonistEyesSensor& eyes,
             AntagonistEarsSensor& ears, AntagonistStateMachine& stateMachine);

  // Asks the state machine on every call, so there is no copy to keep in step. Inside this class
  // the enum must be written game::EnemyState, because this method hides its name.
  game::EnemyState EnemyState() const { return _antagonistState.CurrentState(); }
  // Hands out what the binding's reference holds, which may be null.
  engine::Transform* CameraPoint() const { return _bindings.CameraPoint.Get(); }
  engine::Vector3 Position() const override;
  engine::Quaternion Rotation() const override;
  bool IsActive() const { return _antagonistBody.IsActive; }
  bool IsLinking() const { return _antagonistBody.Linking(); }

  void MoveToState(game::EnemyState state) override { _antagonistState.MoveToState(state); }
  void Stop() { _antagonistBody.Stop(); }
  // Only the point's position is passed on; its rotation plays no part.
  void MoveTo(const engine::Transform& point) { _antagonistBody.MoveTo(point.Position()); }
  void SetPosition(const engine::Vector3& position) override;
  void SetRotation(const engine::Quaternion& rotation) override;
  // Goes to the body as one call, unlike the two setters above, which go to the movement.
  void SetPositionAndRotation(const engine::Vector3& position, const engine::Quaternion& rotation) override {
    _antagonistBody.SetPositionAndRotation(position, rotation);
  }

  void Dispose() override;

  // The events are declared before _relays, so they exist before the constructor connects them and
  // are destroyed only after the relays.
  engine::Event<> OnPlayerGetInSight;
  engine::Event<> OnPlayerGetOutSight;
  engine::Event<> OnPathComplete;
  engine::Event<> OnPlayerTouch;
  engine::Event<IThrowable&> OnProjectileEnter;
  engine::Event<const HearableSound&> OnHearSound;
  engine::Event<game::EnemyState> OnStateChanged;

private:
  // The parts are held by reference and not owned, so they must outlive the facade.
  AntagonistBindings& _bindings;
  AntagonistBody& _antagonistBody;
  AntagonistEyesSensor& _eyesSensor;
  AntagonistEarsSensor& _earsSensor;
  AntagonistStateMachine& _antagonistState;
  // Each event of the parts, raised again as the facade's own.
  Subscriptions _relays;
};

}  // namespace game
