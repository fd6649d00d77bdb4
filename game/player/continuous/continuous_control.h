#pragma once
// ContinuousControl: the one owner of the current modal interaction of a game
// scene. It follows OnEnter / OnExit / permission changes of every interaction
// the scene binds as IContinuous, interrupts the current one when another starts
// (or the same one starts again) and when a catch ends, routes back, action and
// movement input to the current one, frees the cursor off mobile while an
// interaction asks for it, and announces the changes through three events.
#include <vector>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/catch_events.h"
#include "game/base/contracts/continuous_status.h"
#include "game/base/contracts/input_system.h"
#include "game/base/settings/platform_settings.h"
#include "game/base/utils/subscriptions.h"
#include "game/core/run/game_state.h"
#include "game/player/continuous/continuous.h"
#include "game/player/input/movable.h"

namespace game {

class ContinuousControl : public IMovable, public IContinuousStatus, public engine::di::IDisposable {
public:
  using Interfaces = engine::di::Interfaces<IMovable, IContinuousStatus>;
  using Inject =
      engine::di::Ctor<GameState&, ICatchPlayer&, IInputSystem&, std::vector<IContinuous*>, PlatformSettings&>;
  ContinuousControl(GameState& gameState, ICatchPlayer& catchPlayer, IInputSystem& input,
                    std::vector<IContinuous*> continuousInteractions, PlatformSettings& platformSettings);

  engine::Event<IPermissive&> OnContiniousStart;
  engine::Event<IPermissive&> OnContiniousChanged;
  engine::Event<> OnContiniousEnd;

  bool IsContinuous() const override { return static_cast<bool>(_currentContinuous); }
  bool IsDriving() const;
  bool ContinuousReturnable() const { return IsContinuous() && _currentContinuous->Permessions().CanReturn(); }
  bool ContinuousShowCursor() const override { return IsContinuous() && _currentContinuous->Permessions().ShowCursor; }
  bool ContinuousCanInteract() const { return IsContinuous() && _currentContinuous->Permessions().CanInteract; }
  IContinuous* CurrentContinuous() const { return _currentContinuous.Get(); }

  // Makes `continuous` current, interrupting the current one first (itself included).
  void EnterContinious(IContinuous& continuous);
  // Forgets `continuous` when it is the current one; a warning otherwise.
  void ExitContinious(IContinuous& continuous);
  // The end of a catch: interrupts the current one and announces the end, also when none runs.
  void Interrupt();
  // Back reaches the current interaction also during a pause; Action does not.
  void Back() override;
  void Action();
  // The movement axes, re-read from the input service.
  void Move(float forward, float side) override;

  void Dispose() override;

private:
  void ChangePermissions(IContinuous& continuous);
  // Off mobile: frees and shows the cursor, or locks and hides it.
  void SetCursorFree(bool free) const;

  GameState& _gameState;
  ICatchPlayer& _catchPlayer;
  IInputSystem& _input;
  std::vector<IContinuous*> _continuousInteractions;
  Subscriptions _subscriptions;
  engine::Ref<IContinuous> _currentContinuous;
  bool _isMobile;
  engine::EventToken _catchEndToken, _actionToken;
};

}  // namespace game
