/*
 * Turns a few options into a complete first-person player without loading a template, and supplies
 * the settings text whose layers and tags the construction looks up by name. Plain data values
 * come first, then the object trees, wired by field name while still asleep, and last the services
 * built over those components. Teardown ends the services but leaves the objects in the scene, so
 * whoever made the rig has to destroy them.
 */
#include "tests/support/game/player_rig.h"

#include "engine/scene/project_settings.h"
#include "engine/scene/world.h"
#include "tests/support/set_field.h"

namespace testing_support {

using engine::Ref;
using engine::Vector3;

// Layers collide unless a pair is listed as ignored. Of the 19 layers, 17 are paired with
// PlayerReach, itself included, which leaves Interaction and InteractionView as the two the reach
// volume can meet. A layer added to the settings has to be added to the loop as well, or the reach
// volume will touch it too.
std::string PlayerProjectJson(const std::string& scenes) {
  std::string ignore;
  // The first pass adds no comma, so the text grows from the Default pair to the Default pair, a
  // comma and the TransparentFX pair, ready to sit inside the array below.
  for (const char* layer : {"Default", "TransparentFX", "Ignore Raycast", "Water", "UI", "Overlay", "Projectile",
                            "Character", "ClimbingPeak", "InvisibleWall", "PhysicsOnly", "Push", "Door", "Movable",
                            "Transparent", "ThudraTrigger", "PlayerReach"})
    ignore += std::string(ignore.empty() ? "" : ", ") + R"(["PlayerReach", ")" + layer + R"("])";
  // `scenes` is pasted in as it is, so it must already be a complete JSON array. Push and
  // Character ignore each other because the push body's sphere, radius 0.3 and centred 0.6 ahead,
  // hangs close in front of the player's own capsule and could press against it.
  return R"({
    "scenes": )" + scenes + R"(,
    "layers": ["Default", "TransparentFX", "Ignore Raycast", "Interaction", "Water", "UI", "InteractionView",
               "Overlay", "Projectile", "Character", "ClimbingPeak", "InvisibleWall", "PhysicsOnly", "Push",
               "Door", "Movable", "Transparent", "ThudraTrigger", "PlayerReach"],
    "ignoreCollisions": [["Push", "Character"], )" + ignore + R"(],
    "tags": ["Player", "CustomSurface", "RenderController", "MainCamera"],
    "inputActions": ["MovementForward", "MovementSide", "LookHorizontal", "LookVertical", "Crouch", "Back",
                     "Interaction", "Drop", "Pause", "Action", "Hints"],
    "fixedTimestep": 0.02
  })";
}

namespace {
// Leaves the layer alone when the project has no such layer.
void SetLayer(engine::GameObject& go, const char* name) {
  if (int layer = engine::LayerMask::NameToLayer(name); layer >= 0) go.SetLayer(layer);
}
}  // namespace

// `local` is relative to `parent`, or to the world when there is none. Offsets add up down the
// tree: with the player at the origin, ItemPoint starts 1.7 - 0.3 = 1.4 up, 0.3 to the side and
// 0.6 ahead.
engine::GameObject& PlayerRig::Make(const std::string& name, engine::Transform* parent, const Vector3& local) {
  engine::GameObject& go = engine::World::Get().CreateGameObject(name, nullptr, parent);
  go.transform().SetLocalPosition(local);
  return go;
}

PlayerRig::PlayerRig(const PlayerRigOptions& options) {
  SetField(data, "DropForce", 2.0f);
  SetField(data, "AnimationDuration", 0.2f);
  SetField(data, "WallDropDuration", options.wallDropDuration);
  SetField(data, "RaycastDistance", options.raycastDistance);
  SetField(data, "UpdateDelay", options.updateDelay);
  {
    // Holds back waking for everything created in this block. Otherwise components could wake as
    // they are added, before the fields set further down point anywhere.
    engine::World::AwakeScope asleep(engine::World::Get());
    // The rig.
    engine::GameObject& rig = Make("Rig", nullptr, {0, 0, 0});
    engine::GameObject& pivotObject = Make("Pivot", &rig.transform(), {0, 0, 0});
    pivot = &pivotObject.AddComponent<game::TransformRotation>();
    mount = &Make("Mount", &pivotObject.transform(), {0, 0, 0}).transform();
    engine::GameObject& cameraObject = Make("Camera", mount, {0, 0, 0});
    cameraObject.SetTag("MainCamera");
    camera = &cameraObject.AddComponent<engine::Camera>();
    shake = &cameraObject.AddComponent<game::CameraShake>();
    if (options.shakeController) {
      shakeAnimator = &cameraObject.AddComponent<engine::Animator>();
      shakeAnimator->SetRuntimeAnimatorController(options.shakeController);
      SetField(*shake, "_animator", Ref<engine::Animator>(shakeAnimator));
    }
    // The target is the mount, which hangs below the pivot in the tree, not above it.
    SetField(*pivot, "_parent", Ref<engine::Transform>(mount));

    // The body.
    body = &Make("Player", nullptr, options.position);
    body->SetTag("Player");
    SetLayer(*body, "Character");
    rigidbody = &body->AddComponent<engine::Rigidbody>();
    capsule = &body->AddComponent<engine::CapsuleCollider>();
    if (options.material) capsule->SetSharedMaterial(options.material);
    mover = &body->AddComponent<game::Mover>();
    movement = &body->AddComponent<game::DefaultMovement>();
    crouch = &body->AddComponent<game::CharacterCrouch>();
    climbing = &body->AddComponent<game::CharacterClimbing>();
    playerBody = &body->AddComponent<game::PlayerBody>();
    bindings = &body->AddComponent<game::PlayerBindings>();

    engine::GameObject& root = Make("CameraRoot", &body->transform(), {0, 1.7f, 0});
    cameraRoot = &root.AddComponent<game::SmoothPosition>();
    cameraRotation = &root.AddComponent<game::SmoothRotation>();
    // Repeats the local position given to the object above. Change both together, or the
    // follower's offset disagrees with the pose the rig starts in.
    SetField(*cameraRoot, "localPositionOffset", Vector3{0, 1.7f, 0});
    cameraPoint = &Make("CameraPoint", &root.transform(), {0, 0, 0}).transform();
    engine::Transform& itemPoint = Make("ItemPoint", cameraPoint, {0.3f, -0.3f, 0.6f}).transform();
    engine::Transform& head = Make("Head", &body->transform(), {0, 1.8f, 0}).transform();
    engine::Transform& catchPoint = Make("CatchPoint", &body->transform(), {0, 1, 0.5f}).transform();
    engine::Transform& pushTarget = Make("PushTarget", &body->transform(), {0, 1, 0.6f}).transform();
    engine::GameObject& push = Make("PushBody", &body->transform(), {0, 1, 0.6f});
    SetLayer(push, "Push");
    pushBody = &push.AddComponent<engine::Rigidbody>();
    pushBody->SetUseGravity(false);
    pushBody->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    push.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    engine::GameObject& reach = Make("Reach", &body->transform(), {0, 1, 0});
    SetLayer(reach, "PlayerReach");
    auto& reachVolume = reach.AddComponent<engine::SphereCollider>();
    reachVolume.SetRadius(options.reachRadius);
    reachVolume.SetIsTrigger(true);
    sensor = &reach.AddComponent<game::InteractableSensor>();

    SetField(*movement, "MovementSpeed", 3.0f);
    SetField(*movement, "_mover", Ref<game::Mover>(mover));
    SetField(*movement, "_playerBody", Ref<engine::Rigidbody>(rigidbody));
    SetField(*movement, "_pushBody", Ref<engine::Rigidbody>(pushBody));
    SetField(*movement, "_pushBodyTarget", Ref<engine::Transform>(&pushTarget));
    SetField(*movement, "_climbing", Ref<game::IClimbing>(climbing));
    SetField(*movement, "_crouching", Ref<game::ICrouching>(crouch));
    SetField(*movement, "_crouchSpeed", 1.5f);
    SetField(*movement, "_pushBodySpeed", 500.0f);
    SetField(*movement, "_minFallDistance", options.minFallDistance);
    SetField(*crouch, "_mover", Ref<game::Mover>(mover));
    SetField(*crouch, "_cameraRoot", Ref<game::SmoothPosition>(cameraRoot));
    SetField(*crouch, "_colliderHeight", 1.0f);
    SetField(*crouch, "_stepHeightRatio", 0.25f);
    SetField(*crouch, "_cameraHeight", 0.9f);
    SetField(*playerBody, "_rigidbody", Ref<engine::Rigidbody>(rigidbody));
    SetField(*playerBody, "_movement", Ref<game::DefaultMovement>(movement));
    SetField(*playerBody, "_cameraPositionFollower", Ref<game::SmoothPosition>(cameraRoot));
    SetField(*playerBody, "_cameraRotationFollower", Ref<game::SmoothRotation>(cameraRotation));
    SetField(*playerBody, "_crouching", Ref<game::ICrouching>(crouch));
    SetField(*playerBody, "_climbing", Ref<game::IClimbing>(climbing));
    SetField(*playerBody, "_catchPoint", Ref<engine::Transform>(&catchPoint));
    bindings->Body = playerBody;
    bindings->CameraPoint = cameraPoint;
    bindings->ItemPoint = &itemPoint;
    bindings->Head = &head;

    // What the container does before the objects wake.
    cameraMotion = std::make_unique<game::CameraMotion>(*pivot, cameraSettings);
    // Has to happen inside the scope, so that the movement already holds its camera motion when it
    // wakes.
    movement->Construct(*cameraMotion);
  }
  // The scope has closed, so the components are awake by now. The player is made after the
  // inventory and the camera motion because it is built from both.
  inventory = std::make_unique<game::CharacterInventory>(*bindings->ItemPoint, *cameraPoint, data);
  player = std::make_unique<game::Player>(input, *bindings, *inventory, *cameraMotion, *shake);
  player->Initialize();
}

// The player and its tasks stop first, while the camera motion it was given is still working. The
// members are then destroyed in reverse order of declaration: player, inventory, camera motion.
PlayerRig::~PlayerRig() {
  player->Dispose();
  player->KillTasks();
  cameraMotion->Dispose();
}

}  // namespace testing_support
