/*
 * Declares the player-side classes to the type registry in one pass, grouped as surfaces, body,
 * camera, interaction, triggers and cut-scenes. Assets, components and methods callable by name
 * each have their own registry call. A second template argument names the base class of the
 * registered type. Where that base is registered in this function too, its line comes before those
 * of its derived types, an order to keep when adding entries.
 */
#include "game/player/register_player_types.h"

#include "engine/scene/content_reader.h"
#include "engine/scene/type_registry.h"
#include "game/player/body/climbing.h"
#include "game/player/body/crouching.h"
#include "game/player/body/movement.h"
#include "game/player/body/player_body.h"
#include "game/player/body/smooth_followers.h"
#include "game/player/camera/camera_animations.h"
#include "game/player/camera/camera_shake.h"
#include "game/player/camera/change_camera_view.h"
#include "game/player/camera/transform_rotation.h"
#include "game/player/continuous/come_to_interaction.h"
#include "game/player/continuous/view_interaction.h"
#include "game/player/cutscenes/cutscene.h"
#include "game/player/cutscenes/default_cut_scene.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/player/interaction/environment_interaction.h"
#include "game/player/interaction/interactable_entity.h"
#include "game/player/interaction/interactable_sensor.h"
#include "game/player/mover.h"
#include "game/player/player_bindings.h"
#include "game/player/surface_identifier.h"
#include "game/player/surface_manager.h"
#include "game/player/triggers/event_listeners.h"
#include "game/player/triggers/object_triggers.h"
#include "game/player/triggers/player_trigger.h"

namespace game {

void RegisterPlayerTypes(engine::TypeRegistry& types) {
  // SurfaceData and SurfaceManager derive from engine::Asset rather than engine::Component, hence
  // the different call.
  types.Asset<SurfaceData>();
  types.Asset<SurfaceManager>();
  types.Component<SurfaceIdentifier>();
  types.Component<SurfaceEffect>();
  types.Component<Mover>();

  types.Component<SmoothFollower>();
  types.Component<SmoothPosition, SmoothFollower>();
  types.Component<SmoothRotation, SmoothFollower>();
  types.Component<BaseMovement>();
  types.Component<DefaultMovement, BaseMovement>();
  types.Component<CharacterCrouch>();
  types.Component<CharacterClimbing>();
  types.Component<Ladder>();
  types.Component<PlayerBody>();
  types.Component<PlayerBindings>();

  types.Component<TransformRotation>();
  types.Component<CameraShake>();
  // The string is independent of the C++ identifier: renaming the method in code leaves the
  // registered name as it is, so the two have to be kept in step by hand.
  types.Method<CameraShake>("Step", &CameraShake::Step);
  // BaseAnimation is named as the base of the four camera animations but is not registered by this
  // function.
  types.Component<ChangeCameraView, BaseAnimation>();
  types.Component<MoveCamera, BaseAnimation>();
  types.Component<ReturnCamera, BaseAnimation>();
  types.Component<BounceAnimation, BaseAnimation>();

  types.Component<InteractableSensor>();
  types.Component<InteractableEntity>();
  types.Component<EnvironmentInteraction, InteractableEntity>();
  // The chain runs from InteractableEntity through EnvironmentInteraction and DisposeInteraction
  // to DisposeFakeInteraction, each link naming its direct base and not the root.
  types.Component<FakeInteraction, EnvironmentInteraction>();
  types.Component<DisposeInteraction, EnvironmentInteraction>();
  types.Component<DisposeFakeInteraction, DisposeInteraction>();
  types.Component<DisposableBehaviour>();
  types.Component<ComeToInteraction, BaseAnimation>();
  types.Component<ViewInteraction, EnvironmentInteraction>();

  types.Component<PlayerTrigger>();
  types.Component<DirectionPlayerTrigger, PlayerTrigger>();
  types.Component<SceneObjectTrigger>();
  types.Component<SimpleTrigger>();
  // StartEndListener leaves StartEvent and EndEvent pure virtual, so actual listeners are of the
  // three derived types below.
  types.Component<StartEndListener>();
  types.Component<AnimationListener, StartEndListener>();
  types.Component<ContinuousListener, StartEndListener>();
  types.Component<CutsceneEvents, StartEndListener>();
  // A CutsceneEvents starts out unavailable, and Initialize is what switches it on after running
  // its init actions; the entry makes that step reachable by name.
  types.Method<CutsceneEvents>("Initialize", &CutsceneEvents::Initialize);

  types.Component<Cutscene, TimelineAnimation>();
  types.Component<DefaultCutScene, Cutscene>();
}

}  // namespace game
