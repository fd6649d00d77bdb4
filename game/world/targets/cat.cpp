/*
 * Joins the cat's mood to the player's presence and plays the feeding. Trigger events start and
 * stop the aggression while the component is enabled. A fish that applies disposes the target at
 * once, and Feed then runs on its own: glide, cut-scene, end list. The glide depends on a resting
 * pose that Awake reads before anything moves the fish copy.
 */
#include "game/world/targets/cat.h"

#include "engine/scene/game_object.h"
#include "game/base/utils/extension_utilities.h"
#include "game/world/targets/held_item.h"

namespace game {

void Cat::Awake() {
  engine::Transform* point = _fishMovePoint.Get();
  if (!point) return;
  _transformMovement = std::make_unique<TransformMovement>(point);
  // The resting pose must be kept here, because OnInteract later moves this same transform to the
  // hand.
  _fishMovePosition = point->Position();
  _fishMoveRotation = point->Rotation();
}

void Cat::OnEnable() {
  PlayerTrigger* trigger = _playerTrigger.Get();
  if (!trigger) return;
  _enterToken = trigger->OnPlayerEnter.Subscribe([this](PlayerTrigger&, const PlayerBody&) {
    if (CatBehaviour* cat = _catBehaviour.Get()) cat->PlayAgression();
  });
  _exitToken = trigger->OnPlayerExit.Subscribe([this](PlayerTrigger&, const PlayerBody&) {
    if (CatBehaviour* cat = _catBehaviour.Get()) cat->StopAgression();
  });
}

void Cat::OnDisable() {
  PlayerTrigger* trigger = _playerTrigger.Get();
  if (!trigger) return;
  trigger->OnPlayerEnter.Unsubscribe(_enterToken);
  trigger->OnPlayerExit.Unsubscribe(_exitToken);
}

void Cat::OnInteract(Player& player) {
  CatBehaviour* cat = _catBehaviour.Get();
  if (!HeldItemApplies(player, *this)) {
    if (cat) cat->PlayHitAnimation();
    ExtensionUtilities::Invoke(_invalidInteraction);
    return;
  }
  ExtensionUtilities::Invoke(_startInteraction);
  Dispose();
  // Leaves the aggressive mood even if the player is still inside the trigger; another enter event
  // would start it again.
  if (cat) cat->StopAgression();
  if (engine::Transform* copy = _fishMovePoint.Get()) {
    // The pose is read before DestroyItem, while the held fish still exists.
    if (Item* fish = player.HeldItem()) copy->SetPositionAndRotation(fish->transform().Position(), fish->transform().Rotation());
    copy->gameObject().SetActive(true);
  }
  player.DestroyItem();
  Feed().Forget();
}

engine::Task<> Cat::Feed() {
  // With no _fishMovePoint there is no mover, so feeding goes straight to the cut-scene.
  if (_transformMovement) co_await _transformMovement->SimpleMove(_duration, _fishMovePosition, _fishMoveRotation);
  if (DefaultCutScene* cutScene = _cutScene.Get()) co_await cutScene->Play();
  ExtensionUtilities::Invoke(_endAnimation);
}

void Cat::OnDisposeInitialize() {
  SetIsAvailable(false);
  if (engine::Transform* cat = _cat.Get()) cat->gameObject().SetActive(false);
}

}  // namespace game
