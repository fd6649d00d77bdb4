#pragma once
// The first-person player built in code over a TestEngine's started scene, the
// way the player template and a game scene's rig lay it out, with the player's
// services made by hand over a FakeInputSystem:
//
//   Rig/Pivot (TransformRotation) / Mount / Camera (MainCamera, CameraShake)
//   Player (Character: Rigidbody, CapsuleCollider, Mover, DefaultMovement,
//           CharacterCrouch, CharacterClimbing, PlayerBody, PlayerBindings)
//     CameraRoot (SmoothPosition 1.7 up, SmoothRotation) / CameraPoint / ItemPoint
//     Head, CatchPoint, PushTarget, PushBody (Push), Reach (PlayerReach, trigger)
//
// Walking speed 3, crouched speed 1.5 with a 1 m collider and the camera at 0.9.
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/physics/physic_material.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "game/base/settings/camera_settings.h"
#include "game/player/body/climbing.h"
#include "game/player/body/crouching.h"
#include "game/player/body/movement.h"
#include "game/player/body/player_body.h"
#include "game/player/body/smooth_followers.h"
#include "game/player/camera/camera_motion.h"
#include "game/player/camera/camera_shake.h"
#include "game/player/camera/transform_rotation.h"
#include "game/player/interaction/interactable_sensor.h"
#include "game/player/mover.h"
#include "game/player/player.h"
#include "game/player/player_bindings.h"
#include "game/player/player_data.h"
#include "game/world/character_inventory.h"
#include "tests/support/game/fake_input.h"

namespace testing_support {

// project.json of the game's layers plus "PlayerReach", with the player's part of
// the collision matrix; build scenes as given.
std::string PlayerProjectJson(const std::string& scenes = R"(["Scenes/A"])");

struct PlayerRigOptions {
  engine::Vector3 position{0, 0, 0};
  // On the capsule (none: the engine's default friction).
  engine::PhysicMaterial* material = nullptr;
  float minFallDistance = 8;
  // PlayerData.UpdateDelay and RaycastDistance.
  int updateDelay = 100;
  float raycastDistance = 3;
  float reachRadius = 2;
  // PlayerData.WallDropDuration (DropForce is 2, AnimationDuration 0.2).
  float wallDropDuration = 0;
  // The head-bob's controller on an animator of the camera (none: no animator).
  engine::AnimatorController* shakeController = nullptr;
};

class PlayerRig {
public:
  explicit PlayerRig(const PlayerRigOptions& options = {});
  ~PlayerRig();
  PlayerRig(const PlayerRig&) = delete;
  PlayerRig& operator=(const PlayerRig&) = delete;

  FakeInputSystem input;
  game::PlayerData data;
  game::CameraSettings cameraSettings;

  engine::Camera* camera = nullptr;
  game::TransformRotation* pivot = nullptr;
  engine::Transform* mount = nullptr;
  game::CameraShake* shake = nullptr;
  engine::Animator* shakeAnimator = nullptr;

  engine::GameObject* body = nullptr;
  engine::Rigidbody* rigidbody = nullptr;
  engine::CapsuleCollider* capsule = nullptr;
  game::Mover* mover = nullptr;
  game::DefaultMovement* movement = nullptr;
  game::CharacterCrouch* crouch = nullptr;
  game::CharacterClimbing* climbing = nullptr;
  game::PlayerBody* playerBody = nullptr;
  game::PlayerBindings* bindings = nullptr;
  game::SmoothPosition* cameraRoot = nullptr;
  game::SmoothRotation* cameraRotation = nullptr;
  engine::Transform* cameraPoint = nullptr;
  engine::Rigidbody* pushBody = nullptr;
  game::InteractableSensor* sensor = nullptr;

  std::unique_ptr<game::CameraMotion> cameraMotion;
  std::unique_ptr<game::CharacterInventory> inventory;
  std::unique_ptr<game::Player> player;

private:
  engine::GameObject& Make(const std::string& name, engine::Transform* parent, const engine::Vector3& local);
};

}  // namespace testing_support
