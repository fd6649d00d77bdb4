/*
 * Collects the content references that the bindings for the player, the antagonist and their
 * interface need, and declares the steps that register them. Fields hands the references to a
 * visitor by name, and InstallBindings is the entry point that receives the container. The private
 * Bind methods split the work by subject and share the members below as their common state. Most
 * members are content references; four hold plain pointers or cutscenes for the steps and are not
 * offered to the visitor.
 */
#pragma once
// The second installer of every game scene: the player, the antagonist and the
// services around them.
#include <optional>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/context.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/core/ordered_map.h"
#include "game/antagonist/abducting.h"
#include "game/antagonist/antagonist_bindings.h"
#include "game/antagonist/catch_cutscene_manager.h"
#include "game/antagonist/antagonist_eyes_data.h"
#include "game/antagonist/way_point.h"
#include "game/base/ui/confirmation.h"
#include "game/core/end/game_over_switcher.h"
#include "game/player/camera/camera_shake.h"
#include "game/player/camera/transform_rotation.h"
#include "game/player/player_bindings.h"
#include "game/presentation/animations/base_animation.h"
#include "game/presentation/tweens/slide_animation.h"
#include "game/ui/button_switchers.h"
#include "game/ui/hints/hints_table.h"
#include "game/ui/message_behaviour.h"
#include "game/ui/pages/ui_page_changer.h"
#include "game/ui/player_hud.h"
#include "game/ui/status_widgets.h"

namespace game {

class CharactersInstaller : public engine::MonoInstaller {
public:
  void InstallBindings(engine::di::Container& container) override;

  // Gives the visitor a name and a member to fill or read, whatever the visitor's type. The
  // members _patrolPoints, _patrolTriggers, _cutscenes and _places are left out, so content cannot
  // set them by name. A new content reference has to be added here as well as declared below.
  template <class V>
  void Fields(V& v) {
    v("_playerBindings", _playerBindings);
    v("_antagonistBindings", _antagonistBindings);
    v("_antagonistEyesData", _antagonistEyesData);
    v("_antagonistPatrolPoints", _antagonistPatrolPoints);
    v("_patrolChangeTriggers", _patrolChangeTriggers);
    v("_cameraRotation", _cameraRotation);
    v("_cameraShake", _cameraShake);
    v("_fallShake", _fallShake);
    v("_viewCamera", _viewCamera);
    v("_radio", _radio);
    v("_playerMockup", _playerMockup);
    v("_gameOver", _gameOver);
    v("_confirmation", _confirmation);
    v("_lookAtCutscene", _lookAtCutscene);
    v("_abductionCutscenes", _abductionCutscenes);
    v("_abductions", _abductions);
    v("_messageBehaviour", _messageBehaviour);
    v("_hud", _hud);
    v("_collectableUI", _collectableUI);
    v("_lifesUI", _lifesUI);
    v("_pageChanger", _pageChanger);
    v("_hintsTable", _hintsTable);
    v("_hintTemplate", _hintTemplate);
    v("_hintsRowTemplate", _hintsRowTemplate);
    // These two names have no leading underscore, unlike the others. The string is what the
    // visitor sees, so renaming the member alone does not change the content name.
    v("switchReturn", switchReturn);
    v("switchApply", switchApply);
  }

private:
  void BindContiniousControl(engine::di::Container& container);
  void BindPlayer(engine::di::Container& container);
  void BindAntagonist(engine::di::Container& container);
  void BindInput(engine::di::Container& container);
  void BindHidePlayer(engine::di::Container& container);
  void BindContinious(engine::di::Container& container);
  void BindGameEnders(engine::di::Container& container);
  void BindHints(engine::di::Container& container);
  void BindVisualization(engine::di::Container& container);
  void BindAdsVisualization(engine::di::Container& container);
  void BindGameStats(engine::di::Container& container);

  // A TemplateRef names a template that objects are made from, whereas the Ref members name
  // objects that exist already.
  engine::TemplateRef<PlayerBindings> _playerBindings;
  engine::TemplateRef<AntagonistBindings> _antagonistBindings;
  engine::Ref<AntagonistEyesData> _antagonistEyesData;
  std::vector<engine::Ref<WayPoint>> _antagonistPatrolPoints;
  // The optional keeps a list that was not given apart from one that was given but is empty, so
  // test for a value before walking it.
  std::optional<std::vector<engine::Ref<PatrolChangeTrigger>>> _patrolChangeTriggers;
  // Plain pointers of the same element type as _antagonistPatrolPoints; they own nothing.
  std::vector<WayPoint*> _patrolPoints;
  std::vector<PatrolChangeTrigger*> _patrolTriggers;
  engine::Ref<TransformRotation> _cameraRotation;
  engine::Ref<CameraShake> _cameraShake;
  engine::Ref<BaseAnimation> _fallShake;
  engine::Ref<engine::Camera> _viewCamera;
  engine::Ref<SlideAnimation> _radio;
  engine::Ref<engine::Transform> _playerMockup;
  engine::Ref<GameOverSwitcher> _gameOver;
  engine::Ref<Confirmation> _confirmation;
  engine::Ref<LookAtCutscene> _lookAtCutscene;
  // Keyed by catch pose, so a pose leads to a single cutscene reference, which may itself be
  // empty.
  engine::OrderedMap<AgentAnimator::CatchPose, engine::Ref<AbductionCutscene>> _abductionCutscenes;
  CatchCutscenes _cutscenes;
  std::vector<engine::Ref<IAbducting>> _abductions;
  // Non-owning pointers with the element type of _abductions, kept as a member so that the list
  // lives as long as the installer.
  std::vector<IAbducting*> _places;
  engine::Ref<MessageBehaviour> _messageBehaviour;
  engine::Ref<PlayerHUD> _hud;
  engine::Ref<CollectableUI> _collectableUI;
  engine::Ref<LifesUI> _lifesUI;
  engine::Ref<UIPageChanger> _pageChanger;
  engine::Ref<HintsTable> _hintsTable;
  engine::TemplateRef<HintView> _hintTemplate;
  engine::TemplateRef<ContentRow> _hintsRowTemplate;
  engine::Ref<SwitchReturnBehaviour> switchReturn;
  engine::Ref<SwitchApplyBehaviour> switchApply;
};

}  // namespace game
