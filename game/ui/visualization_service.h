#pragma once
// VisualizationService: switches the HUD from the game's events. The target's
// icon and name follow the interactor; a held item shows the drop button and,
// when it can be used, the apply button; a modal interaction hides the walking
// controls and shows what its permissions allow; its end brings them back
// unless the player was abducted (after a catch the HUD stays hidden); a catch
// hides everything; a new hint flashes the hints button; a save shows the save
// indicator. The aim point is hidden until the first modal interaction ends.
// Dispose removes the subscriptions, then disposes the HUD.
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/contracts/catch_events.h"
#include "game/base/settings/other_game_settings.h"
#include "game/base/ui/messenger.h"
#include "game/base/utils/subscriptions.h"
#include "game/core/progress/game_progress.h"
#include "game/core/run/game_state.h"
#include "game/player/continuous/continuous_control.h"
#include "game/player/interaction/interactor.h"
#include "game/player/player.h"
#include "game/ui/hints/hints_visualizer.h"
#include "game/ui/player_hud.h"

namespace game {

class Item;

class VisualizationService : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<Player&, Interactor&, Messenger&, ICatchPlayer&, GameState&, ContinuousControl&,
                                  OtherGameSettings&, HintsVisualizer&, PlayerHUD&, GameProgress&>;
  VisualizationService(Player& player, Interactor& interactor, Messenger& messenger, ICatchPlayer& catchPlayer,
                       GameState& gameState, ContinuousControl& continuousControl, OtherGameSettings& otherSettings,
                       HintsVisualizer& hints, PlayerHUD& hud, GameProgress& gameProgress);
  void Dispose() override;

  void ShowItemInterface(Item& item);
  void HideItemInterface(Item& item);
  void GetInSight(IInteractable& target);
  void GetOutSight(IInteractable& target);
  void EnterContinuous(IPermissive& interaction);
  void ExitContinuous();
  void PermissionsChanged(IPermissive& interaction);
  void ShowHint();

  void SwitchLookAt(const ContiniousPermissions& permissions);
  void SwitchAction(const ContiniousPermissions& permissions);
  void SwitchMove(const ContiniousPermissions& permissions);
  void SwitchBack(const ContiniousPermissions& permissions);

private:
  void ApplyPermissions(const ContiniousPermissions& permissions);

  Player& _player;
  Messenger& _messenger;
  GameState& _gameState;
  OtherGameSettings& _otherSettings;
  PlayerHUD& _hud;
  Subscriptions _subscriptions;
};

}  // namespace game
