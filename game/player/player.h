#pragma once
// Player: the scene service through which the rest of the game sees and drives
// the first-person player: its pose, head, camera point and catch point, whether
// it crouches, climbs or stands on ground, what the hands hold, whether it is
// locked, and its events for steps, climbing steps, falls, crouching and items.
// Body operations go to PlayerBody, item operations to the hands.
//
// The player is Locked from its making until the first lock change that clears
// it (in a game scene: the end of the first modal interaction). While Locked the
// axes move nothing and the input routing ignores drop, item use and crouch.
#include <string>

#include "engine/async/owner.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/transform.h"
#include "game/base/contracts/input_system.h"
#include "game/base/contracts/item_contracts.h"
#include "game/base/contracts/way_point.h"
#include "game/base/utils/async_extensions.h"
#include "game/base/utils/transforms.h"
#include "game/player/body/climbing.h"
#include "game/player/body/player_body.h"
#include "game/player/camera/camera_motion.h"
#include "game/player/camera/camera_shake.h"
#include "game/player/character_inventory_contract.h"
#include "game/player/doors_opening.h"
#include "game/player/input/movable.h"
#include "game/player/player_bindings.h"
#include "game/player/player_lock.h"

namespace game {

class Player : public engine::AsyncOwner,
               public engine::di::IInitializable,
               public engine::di::IDisposable,
               public IItemsTransmitting,
               public IItemStoring,
               public IMovable,
               public IChangableTransform,
               public IDoorsOpening,
               public IWayPoint {
public:
  using Interfaces = engine::di::Interfaces<IItemsTransmitting, IItemsReciving, IItemStoring, IPickingUp, IMovable,
                                            IChangableTransform, ITransform, IDoorsOpening, IWayPoint>;
  using Inject = engine::di::Ctor<IInputSystem&, PlayerBindings&, ICharacterInventory&, CameraMotion&, CameraShake&>;
  Player(IInputSystem& input, PlayerBindings& bindings, ICharacterInventory& inventory, CameraMotion& cameraMotion,
         CameraShake& cameraShake);

  engine::Event<> OnCrouch;
  engine::Event<> OnStandUp;
  engine::Event<> OnStep;
  engine::Event<> OnFall;
  engine::Event<const ClimbingData&> OnClimbStep;
  engine::Event<Item&> OnDropItem;

  // --- pose and state
  engine::Vector3 Position() const override { return _body.Position(); }
  engine::Quaternion Rotation() const override { return _body.Rotation(); }
  engine::Vector3 HeadPosition() const { return _head ? _head->Position() : Position(); }
  engine::Transform& CameraPoint() const { return *_bindings.CameraPoint; }
  engine::Transform* CatchPoint() const { return _body.CatchPoint(); }
  bool IsCrouching() const { return _body.IsCrouching(); }
  bool IsClimbing() const { return _body.IsClimbing(); }
  bool IsGrounded() const { return _body.IsGrounded(); }
  bool Locked() const { return _locked; }
  void SetLocked(bool locked) { _locked = locked; }
  PlayerBody& Body() const { return _body; }
  PlayerBindings& Bindings() const { return _bindings; }

  // As a way point of the antagonist and an agent doors react to.
  game::InterestType InterestType() const override { return game::InterestType::Player; }
  float Weight() const override { return 1; }
  bool Available() const override { return true; }
  int Priority() const override { return 0; }
  bool AutoOpen() const override { return false; }

  // --- body
  void SetPosition(const engine::Vector3& position) override { _body.SetPosition(position); }
  void SetRotation(const engine::Quaternion& rotation) override { _body.SetRotation(rotation); }
  void SetPositionAndRotation(const engine::Vector3& position, const engine::Quaternion& rotation) override {
    _body.SetPositionAndRotation(position, rotation);
  }
  void SetActive(bool active) { _body.SetActive(active); }
  // One physics step; zero axes while Locked.
  void Move(float forward, float side) override;
  void StandUp() { _body.StandUp(); }
  void ToggleCrouch();
  // A value outside the four changes nothing.
  void ChangeLockState(PlayerLock state);

  // --- items (the hands')
  Item* HeldItem() const override { return _inventory.HeldItem(); }
  engine::Transform& ItemPoint() const override { return _inventory.ItemPoint(); }
  std::string Id() const override { return _inventory.Id(); }
  engine::Event<Item&>& OnPickup() override { return _onPickup; }
  bool TryReceive(Item* item) override { return _inventory.TryReceive(item); }
  void DropItem() { _inventory.DropItem(); }
  void DropItem(float force) override { _inventory.DropItem(force); }
  bool TryHandOverTo(IItemsReciving& receiver) override { return _inventory.TryHandOverTo(receiver); }
  void DestroyItem() { _inventory.DestroyItem(); }

  // Puts the look pivot on the camera point; the look turns the camera point.
  void Initialize() override;
  void Dispose() override;
  std::string AsyncOwnerName() const override { return "Player"; }

private:
  void Step();
  void Fall();
  engine::Task<> FallReaction(engine::CancellationToken token);

  IInputSystem& _input;
  PlayerBindings& _bindings;
  PlayerBody& _body;
  ICharacterInventory& _inventory;
  CameraMotion& _cameraMotion;
  CameraShake& _cameraShake;
  engine::Ref<engine::Transform> _head;
  CancellationSource _fallCancellation;
  bool _locked = true;
  engine::Event<Item&> _onPickup;
  engine::EventToken _stepToken, _pickupToken, _dropToken, _crouchToken, _standUpToken, _fallToken;
};

}  // namespace game
