/*
 * Writes a small content tree into a temporary directory, loads it through the engine's scene and
 * content loaders, and checks that the values reach the player's mover, the surface table and the
 * collision material manager. The scene holds the components, while the asset files hold the data
 * they point to by path. Types have to be registered first, then the scene is loaded, and further
 * assets are fetched by name. The last checks follow references between the two sides, so they
 * also show that scene and asset lookups meet in the same objects.
 */
#include <gtest/gtest.h>

#include "engine/modules/register_engine_types.h"
#include "engine/scene/content_database.h"
#include "engine/scene/scene_manager.h"
#include "game/collision/thudra_manager.h"
#include "game/composition/register_game_types.h"
#include "game/player/mover.h"
#include "game/player/surface_identifier.h"
#include "game/player/surface_manager.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

TEST(PlayerContent, SurfaceTableMoverAndManagerLoadFromContent) {
  testing_support::TestEngine engine([](const testing_support::TempDir& dir) {
    dir.Write("Scenes/A.json", R"({"objects": [
      {"name": "Player", "layer": "Character", "components": [
        {"type": "Rigidbody"}, {"type": "CapsuleCollider"},
        {"type": "Mover", "fields": {"stepHeightRatio": 0.3, "colliderHeight": 1.8, "colliderThickness": 0.6,
          "colliderOffset": [0, 0.1, 0], "capsuleCollider": {"$ref": "Player"}, "sensorType": "Spherecast",
          "sensorArrayRows": 2, "IsUsingExtendedSensorRange": false}}]},
      {"name": "Manager", "components": [{"type": "ThudraManager", "fields": {"_usePhysicMaterialMapping": true,
        "_dontDestroyOnLoad": false,
        "_physicMaterialMap": [{"PhysicMaterial": {"$asset": "Wood"}, "ThudraMaterial": {"$asset": "Thudra/Wood"}}]}}]},
      {"name": "Crate", "components": [{"type": "SurfaceIdentifier", "fields": {
        "_surfaceInfo": {"SurfaceData": {"$asset": "Surfaces/Wood"}}}}]}
    ]})");
    dir.Write("Scenes/B.json", R"({"objects": []})");
    dir.Write("assets/Wood.json", R"({"type": "PhysicMaterial", "fields": {}})");
    dir.Write("assets/Tags.json", R"({"type": "ThudraTagLibrary", "fields": {"_tagNames": [
      "Wood", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
      "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""]}})");
    // The two masks differ, 1 and 2, so a loader that mixed up the fields would be caught below.
    dir.Write("assets/Thudra/Wood.json", R"({"type": "ThudraMaterial", "fields": {"_tagLibrary": {"$asset": "Tags"},
      "_materialTagsMask": {"_value": 1, "_tagLibrary": {"$asset": "Tags"}}, "_fallbackTagMask": {"_value": 2}}})");
    dir.Write("assets/Atlas.json", R"({"type": "Texture", "fields": {"width": 256, "height": 256}})");
    dir.Write("assets/Plain.json", R"({"type": "Texture", "fields": {"width": 64, "height": 64}})");
    dir.Write("assets/Steps/One.json", R"({"type": "AudioClip", "fields": {"length": 0.3}})");
    // One rectangle claims the left half of the Atlas texture at full height, while Plain is
    // marked as belonging to the surface as a whole. The single step sound leaves the random pick
    // only one possible result.
    dir.Write("assets/Surfaces/Wood.json", R"({"type": "SurfaceData", "fields": {
      "_textureRects": [{"OriginalTexture": {"$asset": "Atlas"}, "Rects": [{"x": 0, "y": 0, "width": 0.5, "height": 1}]},
                        {"OriginalTexture": {"$asset": "Plain"}, "NoAtlas": true}],
      "_stepsSounds": [{"$asset": "Steps/One"}], "_fallSounds": []}})");
    dir.Write("assets/Surfaces/Common.json", R"({"type": "SurfaceData", "fields": {}})");
    // The tag table uses assets as keys as well as values, so loading it has to resolve references
    // on both sides of a pair.
    dir.Write("assets/Surfaces/Table.json", R"({"type": "SurfaceManager", "fields": {
      "_surfaces": [{"$asset": "Surfaces/Wood"}], "_commonSurface": {"$asset": "Surfaces/Common"},
      "_layerMask": 1, "_debugMode": false,
      "_surfacesTags": [{"key": {"$asset": "Surfaces/Wood"}, "value": {"$asset": "Thudra/Wood"}}]}})");
  });
  // Both registrations come before the load, because scenes and assets name their types as strings
  // that must be known by then.
  engine::RegisterEngineTypes(engine->Types());
  RegisterGameTypes(engine->Types());
  engine::Scene* scene = engine->Scenes().LoadScene("Scenes/A");
  ASSERT_NE(scene, nullptr);

  Mover& mover = *scene->Find("Player")->GetComponent<Mover>();
  EXPECT_FLOAT_EQ(mover.StepHeightRatio(), 0.3f);
  EXPECT_EQ(mover.Sensor()->GetCastType(), GroundSensor::CastType::Spherecast);
  auto* capsule = scene->Find("Player")->GetComponent<engine::CapsuleCollider>();
  EXPECT_FLOAT_EQ(capsule->Height(), 1.8f);
  // Half of the thickness of 0.6.
  EXPECT_FLOAT_EQ(capsule->Radius(), 0.3f);
  // Half the height of 1.8 plus the offset of 0.1, that is 0.9 + 0.1.
  EXPECT_NEAR(capsule->Center().y, 1.0f, 1e-6f);

  auto& table = engine->Content().LoadAsset<SurfaceManager>("Surfaces/Table");
  auto& wood = engine->Content().LoadAsset<SurfaceData>("Surfaces/Wood");
  // Asserted, since the checks below dereference the first entry.
  ASSERT_EQ(table.SurfacesTags().size(), 1u);
  EXPECT_EQ(table.SurfacesTags().begin()->second->MaterialTagsMask().Value(), 1);
  EXPECT_EQ(table.SurfacesTags().begin()->second->FallbackTagMask().Value(), 2);
  EXPECT_EQ(table.SurfacesTags().begin()->second->TagLibrary()->GetTagName(0), "Wood");
  EXPECT_EQ(wood.GetTextureRects()[0].Rects[0].width, 0.5f);
  // Regions without sprites claim only themselves; a whole texture is marked as such.
  auto* atlas = &engine->Content().LoadAsset<engine::Texture>("Atlas");
  auto* plain = &engine->Content().LoadAsset<engine::Texture>("Plain");
  // The spot is given in fractions of the texture: 0.25 lies inside the rectangle from 0 to 0.5,
  // and 0.75 lies outside it. The same 0.75 passes on Plain, where no rectangle is needed.
  EXPECT_TRUE(SurfaceManager::CheckSpotSurface(wood, atlas, {0.25f, 0.5f}));
  EXPECT_FALSE(SurfaceManager::CheckSpotSurface(wood, atlas, {0.75f, 0.5f}));
  EXPECT_TRUE(SurfaceManager::CheckSpotSurface(wood, plain, {0.75f, 0.5f}));
  engine::AudioClip* clip = nullptr;
  EXPECT_TRUE(wood.TryGetRandomStepSound(clip));
  EXPECT_FLOAT_EQ(clip->Length(), 0.3f);

  // The shared instance must be the very component the scene created, not another one made on
  // request.
  EXPECT_EQ(ThudraManagerInstance::GetInstance(false), scene->Find("Manager")->GetComponent<ThudraManager>());
  auto* identifier = scene->Find("Crate")->GetComponent<SurfaceIdentifier>();
  // Compares addresses: the reference in the scene and the LoadAsset call by name must lead to one
  // shared object, not to two equal copies.
  EXPECT_EQ(identifier->GetSurfaceInfo().SurfaceData.Get(), &wood);
}

}  // namespace
}  // namespace game
