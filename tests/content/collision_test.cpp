// The collision package on the shipped content: the farm's crates sound and are
// heard, the surface table reaches its materials through the project's manager,
// and the content keeps the package's rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/antagonist/antagonist_ears_sensor.h"
#include "game/collision/thudra_audio.h"
#include "game/collision/thudra_decals.h"
#include "game/collision/thudra_manager.h"
#include "game/collision/thudra_objects.h"
#include "game/collision/thudra_particles.h"
#include "game/collision/thudra_triggers.h"
#include "game/player/surface_manager.h"
#include "game/presentation/audio/hearable_sound_behaviour.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

// Shared steps for the tests on the running farm. Each of them begins with EnterFarm, then looks
// objects up by hierarchy path and reads the pools' state between engine frames. An object counts
// as in use while its IsAvailable is false, which is how both the sounds and the particle bursts
// are counted here.
class FarmCollisions : public ContentRun {
protected:
  // Goes through the menu's new game rather than loading the farm directly. It returns void
  // because gtest's ASSERT macros can only be used in functions that do.
  void EnterFarm() {
    ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
    ClickNewGame();
    ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  }
  // Reports a missing path with EXPECT, since ASSERT cannot be used in a function that returns a
  // value. The path must name an existing object, as the result is dereferenced.
  engine::GameObject& Object(const std::string& path) {
    engine::GameObject* go = engine_->GetWorld().FindObject(path);
    EXPECT_NE(go, nullptr) << path;
    return *go;
  }
  // The pooled sources that play now.
  std::vector<ThudraAudioSource*> Playing() {
    std::vector<ThudraAudioSource*> out;
    for (auto* s : engine_->GetWorld().FindObjectsOfType<ThudraAudioSource>())
      if (!s->IsAvailable()) out.push_back(s);
    return out;
  }
};

// Follows one landing from the crate's contact to the antagonist's hearing and the pooled source.
// The order matters: the path crate settles first, then the antagonist is moved into range, and
// only then does the test subscribe, so the list holds nothing but the falling crate's noise.
TEST_F(FarmCollisions, TheFallingCrateMakesOnePooledSoundAndOneNoiseTheHearingReceives) {
  EnterFarm();
  engine_->RunFrames(3);  // the crate on the path settles: its resting contact is heard first
  auto& ears = SceneService<AntagonistEarsSensor>();
  // The antagonist stands within the noise's radius of the crate's landing place.
  SceneService<Antagonist>().SetPosition({4, 0, 7});
  std::vector<HearableSound> heard;
  ears.OnHearSound.Subscribe([&](const HearableSound& sound) { heard.push_back(sound); });
  auto& crateSound = *Object("Crates/FallingCrate").GetComponent<HearableSoundBehaviour>();
  // Proves that the crate is still in the air after the three settling frames; otherwise the wait
  // below would end at once on an earlier sound.
  ASSERT_EQ(crateSound.InvokeCount(), 0);
  ASSERT_TRUE(engine_->RunUntil([&] { return crateSound.InvokeCount() > 0; }, 120));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NEAR(heard[0].Position.x, 4, 0.1f);
  EXPECT_TRUE(log_->Contains("soundRadius = 5, priority = "));
  std::vector<ThudraAudioSource*> playing = Playing();
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0]->gameObject().Path(), "Object Pool (ThudraAudioSource)/ThudraAudioSource_0");
  // A landing is a single hit, so its source must not loop, unlike the source of a sliding crate.
  EXPECT_FALSE(playing[0]->Source()->Loop());

  // Long enough for a bounce or a repeated contact to show up as a second invocation, and for the
  // clip to end and its source to return to the pool.
  engine_->RunFrames(60);
  EXPECT_EQ(crateSound.InvokeCount(), 1);  // it landed once
  EXPECT_TRUE(Playing().empty());          // the hit has played out
  EXPECT_FALSE(log_->Contains(engine::LogLevel::Error, "Thudra"));
}

// Drives the crate by velocity and checks on every step that the slide holds the same count of one
// source and one continuous interaction, then lets go and waits for both to drop to zero.
TEST_F(FarmCollisions, APushedCrateKeepsOneLoopingSoundWhileItMovesAndRetiresItAfter) {
  EnterFarm();
  engine_->RunFrames(90);  // the falling crate has landed and its hit played out
  ASSERT_TRUE(Playing().empty());
  auto& crate = *Object("Crates/PathCrate").GetComponent<engine::Rigidbody>();
  ThudraManager& manager = *ThudraManagerInstance::GetInstance(false);
  for (int frame = 0; frame < 40; ++frame) {
    // Set again before each step, so that friction cannot end the slide early. The vertical part
    // is kept as physics left it, so the crate stays under gravity and on the ground.
    crate.SetVelocity({3, crate.Velocity().y, 0});
    engine_->Step();
    // Frames 0 to 4 are not checked, which leaves frames 5 to 39, 35 checks in all.
    if (frame < 5) continue;  // the slide starts on the contact's next step
    std::vector<ThudraAudioSource*> playing = Playing();
    ASSERT_EQ(playing.size(), 1u) << frame;
    EXPECT_TRUE(playing[0]->Source()->Loop());
    EXPECT_EQ(manager.CurrentActiveContinuousInteractionCount(), 1);
  }
  EXPECT_GT(crate.transform().Position().x, 1.5f);
  // Nothing sets the velocity any more, so the crate comes to rest and the loop has up to 120
  // frames to be retired.
  ASSERT_TRUE(engine_->RunUntil([&] { return Playing().empty(); }, 120));
  EXPECT_EQ(manager.CurrentActiveContinuousInteractionCount(), 0);
}

TEST_F(FarmCollisions, TheFallingCrateLeavesOnePooledBurstWhoseGroupReturnsOnceItsParticlesDie) {
  EnterFarm();
  auto& crateSound = *Object("Crates/FallingCrate").GetComponent<HearableSoundBehaviour>();
  ASSERT_TRUE(engine_->RunUntil([&] { return crateSound.InvokeCount() > 0; }, 120));
  const auto& pools = ThudraParticlePool::poolGroup().Pools();
  ASSERT_EQ(pools.size(), 1u);
  ThudraParticlePool& pool = *pools[0].Get();
  EXPECT_EQ(pool.gameObject().Name(), "Object Pool (ThudraParticles)");
  // Counts the pool's groups in use. A null entry adds nothing, and the condition adds 1 for each
  // group that is not available.
  auto busy = [&] {
    int n = 0;
    for (const auto& group : pool.Objects()) n += group && !group->IsAvailable();
    return n;
  };
  ASSERT_EQ(busy(), 1);
  ThudraParticlesBase& burst = *pool.Objects()[0].Get();
  EXPECT_EQ(burst.gameObject().Path(), "Object Pool (ThudraParticles)/ThudraParticles_0");
  EXPECT_NEAR(burst.transform().Position().x, 4, 0.6f);  // at the crate's contact with the ground
  EXPECT_NEAR(burst.transform().Position().y, 0, 0.1f);
  ASSERT_TRUE(engine_->RunUntil([&] { return busy() == 0; }, 120));
  EXPECT_TRUE(burst.IsAvailable());
  // A returned group hangs under its pool again, ready for the next burst.
  EXPECT_EQ(burst.transform().Parent(), &pool.transform());
  engine_->RunFrames(60);
  EXPECT_EQ(busy(), 0);  // it landed once
}

// Feeds the interaction a hand-made hit instead of a simulated one, so point and normal are exact.
// The steps keep the order of a real contact: ask for a result, check that it is valid, then
// process it.
TEST_F(FarmCollisions, TheScuffDecalPlacesAPooledDecalFromItsTemplateOnWhatWasHit) {
  EnterFarm();
  auto& scuff = engine_->Content().LoadAsset<ThudraDecalInteraction>("Collision/Decals/Scuff");
  InteractionData hit;
  hit.Velocity = {0, -5, 0};
  hit.Point = {1, 0, 1};
  hit.Normal = {0, 1, 0};
  hit.ThisObject = &Object("Crates/PathCrate");
  hit.OtherObject = &Object("Ground");
  IInteractionResult* result = scuff.GetInteractionResult(hit);
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(result->IsValid());
  result->Process(Object("Crates/PathCrate").GetComponent<ThudraObjectRigidbody>());
  // Looked up on the ground, the hit's OtherObject, and only after Process: the decal belongs to
  // what was struck, not to the crate.
  auto* manager = Object("Ground").GetComponent<ThudraDecalManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->AttachedDecals().size(), 1u);
  ThudraDecalBase& decal = *manager->AttachedDecals()[0].Get();
  EXPECT_EQ(decal.gameObject().Name(), "ThudraDecal_0");
  // The hit point lies at y = 0 with its normal straight up, so the decal sits 0.01 above the
  // surface.
  EXPECT_NEAR(decal.transform().Position().y, 0.01f, 1e-5f);
}

TEST_F(FarmCollisions, TheSurfaceTableFindsItsMaterialsThroughTheProjectManager) {
  EnterFarm();
  ThudraManager* manager = ThudraManagerInstance::GetInstance(false);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject().Path(), "Thudra Manager");
  EXPECT_EQ(engine_->GetWorld().FindObjectsOfType<ThudraManager>().size(), 1u);

  auto& table = engine_->Content().LoadAsset<SurfaceManager>("Surfaces/SurfaceManager");
  auto& groundSurface = engine_->Content().LoadAsset<SurfaceData>("Surfaces/Ground");
  auto& groundMaterial = engine_->Content().LoadAsset<ThudraMaterial>("Collision/Materials/Ground");
  auto* ground = Object("Ground").GetComponent<engine::BoxCollider>();
  EXPECT_EQ(table.GetSurfaceDataByTagMask(ground), &groundSurface);
  ThudraMaterialBase* mapped = nullptr;
  // Fills mapped through its reference parameter; the comparison below is by address, so it must
  // be the very asset that the content loads.
  EXPECT_TRUE(ThudraManagerInstance::TryGetThudraMaterialFromMapping(*ground, mapped));
  EXPECT_EQ(mapped, &groundMaterial);

  engine::Collision onGround;
  onGround.collider = ground;
  onGround.contacts.push_back({{-3, 0, -3}, {0, 1, 0}, nullptr, ground, 0});
  EXPECT_EQ(table.GetThudraTagMask(onGround).Value(), groundMaterial.MaterialTagsMask().Value());
  // Pins the value itself, since the comparison above would also hold for two empty masks.
  EXPECT_EQ(groundMaterial.MaterialTagsMask().Value(), 2);
}

// ---------------------------------------------------------------- content rules

using Json = nlohmann::ordered_json;

struct ContentFile {
  std::string path;
  Json json;
};

// Reads the project context and every .json file at any depth below Scenes and templates, straight
// from the source tree. Directory order is unspecified, so callers must not rely on the order of
// the files. A file that is not valid JSON throws from parse and fails the test.
std::vector<ContentFile> ObjectFiles() {
  std::vector<ContentFile> files;
  std::string root = std::string(GRIMFIELD_SOURCE_DIR) + "/content/";
  std::vector<std::string> paths = {root + "project-context.json"};
  for (const char* dir : {"Scenes", "templates"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root + dir))
      if (entry.path().extension() == ".json") paths.push_back(entry.path().string());
  for (const std::string& path : paths) files.push_back({path, Json::parse(std::ifstream(path))});
  return files;
}

// Exactly one manager, among the project's persistent objects, and every trigger
// has a physics object on its object or above it, or a main target.
TEST_F(ContentRun, TheContentKeepsOneManagerAndATargetForEveryTrigger) {
  const engine::TypeRegistry& types = engine_->Types();
  const engine::TypeInfo* trigger = types.Find("ThudraTriggerBase");
  const engine::TypeInfo* object = types.Find("ThudraObjectBase");
  const engine::TypeInfo* managerType = types.Find("ThudraManager");
  ASSERT_TRUE(trigger && object && managerType);
  std::vector<std::string> managers, untargeted;
  int triggers = 0;
  for (const ContentFile& file : ObjectFiles()) {
    // Object path -> (parent path, has a physics object).
    std::map<std::string, std::pair<std::string, bool>> objects;
    // Triggers are only collected in the first pass and judged after it, because an ancestor may
    // be listed later in the file than its child. The pointers stay valid while the file's JSON is
    // alive and unchanged.
    std::vector<std::pair<std::string, const Json*>> found;
    for (const Json& o : file.json["objects"]) {
      std::string parent = o.value("parent", "");
      std::string path = (parent.empty() ? "" : parent + "/") + o.value("name", "");
      bool physics = false;
      auto components = o.find("components");
      if (components != o.end())
        for (const Json& c : *components) {
          const engine::TypeInfo* type = types.Find(c.value("type", ""));
          if (!type) continue;
          // IsA lets derived types count for physics objects and triggers, while the manager below
          // is matched by its exact type.
          if (type->IsA(object->key)) physics = true;
          if (type->IsA(trigger->key)) found.emplace_back(path, &c);
          if (type == managerType) managers.push_back(file.path + ": " + path);
        }
      objects[path] = {parent, physics};
    }
    for (const auto& [path, component] : found) {
      ++triggers;
      // The presence of the field is enough; its value is not examined.
      if (component->contains("fields") && (*component)["fields"].contains("_target")) continue;
      bool targeted = false;
      // Climbs from the trigger's own object to the root: "A/B/C", then "A/B", then "A", then the
      // empty parent, which ends the loop. A parent path that the file does not list gets an empty
      // entry from the map and ends the climb too.
      for (std::string at = path; !at.empty() && !targeted; at = objects[at].first) targeted = objects[at].second;
      if (!targeted) untargeted.push_back(file.path + ": " + path);
    }
  }
  ASSERT_EQ(managers.size(), 1u);
  EXPECT_NE(managers[0].find("project-context.json: Thudra Manager"), std::string::npos) << managers[0];
  // Without any trigger found, the check below would pass without having tested anything.
  EXPECT_GT(triggers, 0);
  // The message is evaluated only when the expectation fails, so untargeted[0] is not read from an
  // empty list.
  EXPECT_TRUE(untargeted.empty()) << untargeted[0];
}

}  // namespace
}  // namespace game
