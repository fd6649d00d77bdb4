/*
 * Enters the world's types in the engine's type registry: Component for scene components, Asset
 * for data assets, Record for plain values such as the scene actions, and Method for member
 * functions bound to a text name. A second template argument names the base class. The function
 * keeps no state of its own and only fills the registry it is handed. Where a base is registered
 * in this list too, it stands before the types derived from it; bases such as InteractableEntity
 * and DisposeInteraction are named here but have no line of their own.
 */
#include "game/world/register_world_types.h"

#include "engine/scene/type_registry.h"
#include "game/world/bike_basket.h"
#include "game/world/billboard.h"
#include "game/world/break_items.h"
#include "game/world/cars/car_controller.h"
#include "game/world/cars/controlled_toy_car.h"
#include "game/world/cars/toy_car_controller.h"
#include "game/world/cars/wheel_effects.h"
#include "game/world/collectable_item.h"
#include "game/world/cut_scene_changer.h"
#include "game/world/cut_scene_player.h"
#include "game/world/disposable_event.h"
#include "game/world/doors/doors_agent_trigger.h"
#include "game/world/doors/one_shot_doors.h"
#include "game/world/doors/open_interaction.h"
#include "game/world/doors/opening.h"
#include "game/world/doors/opening_throw.h"
#include "game/world/doors/set_openable_state.h"
#include "game/world/doors/two_side_door.h"
#include "game/world/interactions/input_ui.h"
#include "game/world/interactions/level_changer.h"
#include "game/world/interactions/modal_interactions.h"
#include "game/world/interactions/wall_hole.h"
#include "game/world/item.h"
#include "game/world/item_giver.h"
#include "game/world/item_kinds.h"
#include "game/world/props/animal.h"
#include "game/world/props/basketball_score_counter.h"
#include "game/world/props/bow.h"
#include "game/world/props/item_life_timer.h"
#include "game/world/props/water_physics.h"
#include "game/world/items_filter.h"
#include "game/world/items_table.h"
#include "game/world/push_collectable.h"
#include "game/world/sawmill_controller.h"
#include "game/world/throwable_item.h"
#include "game/world/throw_interaction.h"
#include "game/world/cage.h"
#include "game/world/player_triggers.h"
#include "game/world/put_basket_listener.h"
#include "game/world/scene_actions.h"
#include "game/world/scene_state/object_states.h"
#include "game/world/scene_state/serialize_state.h"
#include "game/world/storages.h"
#include "game/world/world_objects.h"
#include "game/world/obstacles/board_bridge.h"
#include "game/world/obstacles/lair_curbstone.h"
#include "game/world/obstacles/lair_ladder.h"
#include "game/world/obstacles/school_ladder.h"
#include "game/world/obstacles/weak_fence.h"
#include "game/world/projectile.h"
#include "game/world/swing.h"
#include "game/world/sawmill_controller.h"
#include "game/world/targets/broken_bike.h"
#include "game/world/targets/cat.h"
#include "game/world/targets/cat_behaviour.h"
#include "game/world/targets/lake.h"
#include "game/world/targets/one_shot_targets.h"
#include "game/world/targets/open_eggs_box.h"
#include "game/world/targets/toy_car.h"
#include "game/world/zones/render_zones.h"

namespace game {

void RegisterWorldTypes(engine::TypeRegistry& types) {
  types.Component<CutScenePlayer>();
  // The second argument must agree with the C++ base class; CutScenePlayer itself is entered one
  // line earlier.
  types.Component<CutSceneChanger, CutScenePlayer>();
  types.Component<Billboard>();
  types.Asset<PositionPreset>();
  types.Component<Item, InteractableEntity>();
  types.Component<ThrowableItem, Item>();
  types.Component<ThrowInteraction, InteractableEntity>();
  types.Component<BreakingParts>();
  types.Asset<BreakingPartsData>();
  types.Component<BreakThrowable>();
  // The item kinds from here to ClosedEggsBox name Item directly and not ThrowableItem, so a
  // change to ThrowableItem's fields does not reach them through the base.
  types.Component<Battery, Item>();
  types.Component<Binoculars, Item>();
  types.Component<Can, Item>();
  types.Component<Nails, Item>();
  types.Component<Rope, Item>();
  types.Component<Hammer, Item>();
  types.Component<BikeWheel, Item>();
  types.Component<Crowbar, Item>();
  types.Component<EggsStack, Item>();
  types.Component<Fish, Item>();
  types.Component<FishingRod, Item>();
  types.Component<GasolineCan, Item>();
  types.Component<Key, Item>();
  types.Component<Knife, Item>();
  types.Component<MetalScissors, Item>();
  types.Component<RemoteController, Item>();
  types.Component<Screwdriver, Item>();
  types.Component<ClosedEggsBox, Item>();
  // Each line names just the next base up: UnlockableDoor leads to TwoSideDoor, that to
  // OpenInteraction, and that to EnvironmentInteraction. A class put between two of these needs
  // its own line and a changed base on the line below it.
  types.Component<OpenInteraction, EnvironmentInteraction>();
  types.Component<TwoSideDoor, OpenInteraction>();
  types.Component<UnlockableDoor, TwoSideDoor>();
  types.Component<DoorsAgentTrigger>();
  types.Record<SetOpenableState>();
  types.Component<InputUI, BaseAnimation>();
  types.Component<InputInteraction, EnvironmentInteraction>();
  types.Component<AnimatableInteraction, EnvironmentInteraction>();
  types.Component<LevelChanger, AnimatableInteraction>();
  types.Component<Swing>();
  types.Component<Projectile>();
  types.Component<SwingInteraction, InteractableEntity>();
  types.Component<CarBehaviour>();
  types.Component<CarController, CarBehaviour>();
  types.Component<ToyCarController, CarBehaviour>();
  types.Component<WheelEffects>();
  types.Component<Animal>();
  // The text is the lookup key and is separate from the C++ name: renaming the member function
  // changes the pointer, while the string has to stay as it is for whatever refers to it.
  types.Method<Animal>("OnIdleAnimationEnd", &Animal::OnIdleAnimationEnd);
  types.Component<WaterPhysics>();
  types.Component<BasketballScoreCounter>();
  types.Component<Arrow>();
  types.Component<Bow, Item>();
  types.Component<ItemLifeTimer>();
  types.Component<Opening>();
  types.Component<DisposableDoor, DisposeInteraction>();
  types.Component<DoorsBasement, DisposeInteraction>();
  // The base named here matches SawmillController::Fields, which visits DisposeInteraction's
  // fields before its own. Changing the C++ base means changing both places.
  types.Component<SawmillController, DisposeInteraction>();
  types.Component<Lock, DisposeInteraction>();
  types.Component<OpeningThrow, DisposableBehaviour>();
  // The five actions from here to PlayAnimation implement IEvent and are not components, so they
  // have no game object and get no enable calls. IEvent is not named as a base here; each class
  // declares it through its Interfaces alias, and listeners hold the actions in
  // InterfaceRef<IEvent> lists.
  types.Record<SetActiveObject>();
  types.Record<ChangeActive>();
  types.Record<ChangeRigidbodyPosition>();
  types.Record<SwitchAvailable>();
  types.Record<PlayAnimation>();
  types.Record<AllTrue>();
  types.Record<AllTrueNotDisposed, AllTrue>();
  types.Component<DisposableEvent, DisposableBehaviour>();
  // No base is given, since the class derives straight from engine::Component. Its IActivatable
  // side comes from the Interfaces alias; ChangeActive reaches its targets through that interface.
  types.Component<PlayerTriggerListener>();
  types.Component<DisposableListener>();
  // Fields lists the two action lists but not the collider count, which therefore starts at 0 in
  // each new instance.
  types.Component<VolumeTrigger>();
  types.Component<RenderersEnabledZone>();
  types.Component<RenderersDisabledZone>();
  types.Component<HideIconVolume>();
  types.Asset<ItemsFilter>();
  types.Asset<PathFilter, ItemsFilter>();
  types.Asset<ItemsDataSet>();
  // The entries of this asset, preset::StateData, are not registered here; they describe
  // themselves through their own Fields.
  types.Asset<StateDataSet>();
  types.Component<DisposablePlayerTrigger, DisposableBehaviour>();
  types.Component<CollectableItem, InteractableEntity>();
  types.Component<PushCollectable>();
  types.Component<StoragePoint, EnvironmentInteraction>();
  types.Component<SerializeOpenState>();
  types.Component<SerializeDisposableState>();
  // SceneCollectables restores and stores collectables through this wrapper, not through
  // CollectableItem, so a collectable without one is not handled there.
  types.Component<SerializeCollectable>();
  types.Component<OpenEggsBox, EnvironmentInteraction>();
  // Availability defaults to false here, unlike PlayerTriggerListener, where it defaults to true.
  // The listener stays silent until its content data or a SetActive call turns it on.
  types.Component<PutBasketListener>();
  types.Component<BikeBasket, EnvironmentInteraction>();
  types.Component<BasketSection, StoragePoint>();
  types.Component<ItemsTable, EnvironmentInteraction>();
  types.Component<ControlledToyCar, DisposableBehaviour>();
  types.Component<WallHole, EnvironmentInteraction>();
  types.Component<CutSceneTrigger, DisposablePlayerTrigger>();
  types.Component<TriggerPositionSetter, DisposablePlayerTrigger>();
  types.Component<Cage, DisposableBehaviour>();
  types.Component<CageTrigger>();
  types.Component<WeakFence, DisposeInteraction>();
  types.Component<LairCurbstone, DisposeInteraction>();
  types.Component<SchoolLadder, DisposeInteraction>();
  types.Component<BoardBridge, DisposeInteraction>();
  types.Component<LairLadder, DisposeInteraction>();
  types.Component<ItemGiver, EnvironmentInteraction>();
  types.Component<BrokenBike, EnvironmentInteraction>();
  types.Component<RoofNails, DisposeInteraction>();
  types.Component<RopeFastening, DisposeInteraction>();
  types.Component<SawmillGenerator, DisposeInteraction>();
  types.Component<SchoolGridFence, DisposeInteraction>();
  types.Component<Lake, DisposeInteraction>();
  types.Component<ToyCar, DisposeInteraction>();
  types.Component<Cat, DisposeInteraction>();
  types.Component<CatBehaviour>();
  types.Method<CatBehaviour>("PlayHitAnimation", &CatBehaviour::PlayHitAnimation);
  // The key repeats the member's spelling exactly, so respelling the string would change the key.
  types.Method<CatBehaviour>("PlayAgressionSound", &CatBehaviour::PlayAgressionSound);
}

}  // namespace game
