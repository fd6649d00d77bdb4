// Physics objects: cached body velocities, single materials, compound parts and terrains.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/render/terrain.h"
#include "tests/game/collision/collision_fixture.h"

namespace game::collision_testing {
namespace {

using engine::Vector3;
using Objects = CollisionTest;

// Sets a known speed, runs one fixed step and compares the wrapper's stored Velocity with the live
// one. The stored value is taken before gravity acts in that step, so the two differ only if the
// step comes after SetVelocity and before the reads.
TEST_F(Objects, TheWrapperCachesTheValuesTheBodyHadWhenTheStepBegan) {
  Floor();
  engine::Rigidbody& body = Crate("Crate", {0, 5, 0}, &Material("Wood"));
  auto& object = *body.GetComponent<ThudraObjectRigidbody>();
  ThudraRigidbodyWrapper& wrapper = *object.Rigidbody();
  body.SetVelocity({0, -2, 0});
  StepFixed();
  EXPECT_NEAR(wrapper.Velocity.y, -2, 1e-5f);  // cached before the step
  // With a fixed step of 0.02 s and gravity near 9.8 m/s², one step adds about -0.2 m/s, so the
  // live value is near -2.2 and -2.1 leaves a margin.
  EXPECT_LT(wrapper.CurrentVelocity().y, -2.1f);  // live: gravity acted in the step
  EXPECT_NEAR(object.GetVelocityDataAtPoint({0, 0, 0}).LinearVelocity.y, -2, 1e-5f);

  // Spinning at π/2 rad/s about Y: a point 2 m out moves at π m/s.
  engine::Rigidbody& spinner = Crate("Spinner", {10, 5, 0}, &Material("Wood"));
  // Gravity and angular drag are switched off so that the set spin is the only motion that can
  // show in the velocities read below.
  spinner.SetUseGravity(false);
  spinner.SetAngularDrag(0);
  spinner.SetAngularVelocity({0, std::numbers::pi_v<float> / 2, 0});
  StepFixed();
  auto& spinning = *spinner.GetComponent<ThudraObjectRigidbody>();
  // The offset is taken from the centre of mass, since the tangential part is spin × offset: (0,
  // π/2, 0) × (2, 0, 0) = (0, 0, -π). That gives both the size π and the negative Z checked below.
  VelocityData at = spinning.GetVelocityDataAtPoint(spinning.Rigidbody()->WorldCenterOfMass + Vector3(2, 0, 0));
  EXPECT_NEAR(engine::math::Magnitude(at.TangentialVelocity), std::numbers::pi_v<float>, 1e-4f);
  EXPECT_NEAR(at.TangentialVelocity.z, -std::numbers::pi_v<float>, 1e-4f);
  EXPECT_NEAR(engine::math::Magnitude(at.LinearVelocity), 0, 1e-5f);
}

TEST_F(Objects, WithoutABodyTheWrapperLogsReadsZeroAndKeepsItsCache) {
  engine::GameObject& go = Make("Loose");
  ThudraRigidbodyWrapper wrapper(go);
  EXPECT_EQ(wrapper.PhysicsType, PhysicsType::Unknown);
  // Counted before the Current... reads below, because those log errors of their own.
  EXPECT_EQ(log_->Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "ThudraRigidbodyWrapper Loose: no rigid body"));
  // A marker value: if StepUpdate stored the zeros that the live reads return without a body, the
  // last check would find them here instead of (1, 2, 3).
  wrapper.Velocity = {1, 2, 3};
  EXPECT_EQ(wrapper.CurrentVelocity(), Vector3(0));
  EXPECT_EQ(wrapper.CurrentAngularVelocity(), Vector3(0));
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "ThudraRigidbodyWrapper Loose: CurrentAngularVelocity needs"));
  wrapper.StepUpdate();
  EXPECT_EQ(wrapper.Velocity, Vector3(1, 2, 3));
}

TEST_F(Objects, MissingMaterialsAndParentsLogTheirErrorsAndGiveNothing) {
  auto& single = Make("Rock").AddComponent<ThudraObjectSingleMaterial>();
  // Four free places, so the result of 0 comes from the missing material and not from a lack of
  // room.
  std::vector<ThudraMaterialComposition> buffer(4);
  EXPECT_EQ(single.GetMaterialCompositionNonAlloc({0, 0, 0}, buffer), 0);
  EXPECT_EQ(single.GetPrimaryMaterial({0, 0, 0}), nullptr);
  auto& child = Make("Handle").AddComponent<ThudraObjectRigidbodyChild>();
  EXPECT_EQ(child.GetVelocityDataAtPoint({1, 0, 0}).TotalPointVelocity(), Vector3(0));
  // Without a parent there is no frame to convert into, and the point comes back unchanged.
  EXPECT_EQ(child.GetContactPointRelativePosition({1, 2, 3}), Vector3(1, 2, 3));
  std::vector<std::string> errors;
  for (const auto& line : log_->Lines())
    if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
  // The whole list is compared, so the number and the order of the errors count as well as their
  // text. Each of the four queries above logs once, which is why the child's message stands twice;
  // moving or adding a query changes this list.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "Cannot get material composition for ThudraObjectSingleMaterial Rock because it has no Material.",
                        "ThudraObjectSingleMaterial Rock has no Material.",
                        "ThudraObjectRigidbodyChild Handle has no ThudraObjectRigidbody parent.",
                        "ThudraObjectRigidbodyChild Handle has no ThudraObjectRigidbody parent.",
                    }));

  // With a material the single composition is the material at 1; a part finds its body above it.
  ThudraMaterial& wood = Material("Wood");
  single.SetMaterial(&wood);
  ASSERT_EQ(single.GetMaterialCompositionNonAlloc({0, 0, 0}, buffer), 1);
  EXPECT_EQ(buffer[0].Material, &wood);
  EXPECT_FLOAT_EQ(buffer[0].CompositionValue, 1);
  engine::Rigidbody& body = Crate("Crate", {0, 5, 0}, &wood);
  // Created under the crate's transform, because the child part finds its body by looking up the
  // hierarchy.
  engine::GameObject& part = engine_->GetWorld().CreateGameObject("Lid", scene_, &body.transform());
  auto& lid = part.AddComponent<ThudraObjectRigidbodyChild>();
  EXPECT_EQ(lid.Parent(), body.GetComponent<ThudraObjectRigidbody>());
}

class TerrainObjects : public CollisionTest {
protected:
  // A 10 m square terrain at the origin of 2 x 2 cells and three layers A, B, A:
  // cell (z 0, x 0) 0.5 0.3 0.2; (0, 1) 0.3 0.4 0.4; (1, 0) all 0; (1, 1) 0 0 1.
  ThudraTerrain& Make3Layers() {
    engine::GameObject& go = Make("Field");
    // The object stays inactive while it is put together, so that activation at the end happens
    // with the terrain data, the layers and the materials already in place.
    go.SetActive(false);
    auto& terrain = go.AddComponent<engine::Terrain>();
    engine::TerrainData& data = terrain.GetTerrainData();
    data.size = {10, 1, 10};
    data.terrainLayers = {"Grass", "Mud", "Grass2"};
    // The weights run by z, then x, then layer: 2 x 2 cells of 3 layers make 12 values, and the
    // first three belong to cell (0, 0).
    data.SetAlphamaps(2, {0.5f, 0.3f, 0.2f, 0.3f, 0.4f, 0.4f, 0, 0, 0, 0, 0, 1});
    auto& object = go.AddComponent<ThudraTerrain>();
    object.SetTerrain(&terrain);
    // Matched to terrainLayers by index. Material a stands for layers 0 and 2, which sets up the
    // merging that the tests look for.
    object.TerrainMaterials() = {a, b, a};
    go.SetActive(true);
    return object;
  }
  ThudraMaterial* a = &Material("A");
  ThudraMaterial* b = &Material("B");
};

TEST_F(TerrainObjects, LayersOfOneMaterialMergeAndSharesSortLargestFirst) {
  ThudraTerrain& terrain = Make3Layers();
  std::vector<ThudraMaterialComposition> buffer(8);
  // Cells are 5 m wide, so (1, 0, 1) lies in cell (0, 0) with weights 0.5, 0.3, 0.2. Layers 0 and
  // 2 share material A: 0.5 + 0.2 = 0.7 against 0.3 for B. The result still counts the three
  // layers, not the two materials.
  ASSERT_EQ(terrain.GetMaterialCompositionNonAlloc({1, 0, 1}, buffer), 3);
  EXPECT_EQ(buffer[0].Material, a);
  EXPECT_NEAR(buffer[0].CompositionValue, 0.7f, 1e-6f);
  EXPECT_EQ(buffer[1].Material, b);
  EXPECT_NEAR(buffer[1].CompositionValue, 0.3f, 1e-6f);
  // The entry freed by the merge sorts last with no material, so a caller that walks the returned
  // count must expect a null here.
  EXPECT_EQ(buffer[2].Material, nullptr);
  EXPECT_FLOAT_EQ(buffer[2].CompositionValue, 0);

  // A buffer of one keeps the largest share over the first layer's weight alone.
  std::vector<ThudraMaterialComposition> one(1);
  ASSERT_EQ(terrain.GetMaterialCompositionNonAlloc({1, 0, 1}, one), 1);
  EXPECT_EQ(one[0].Material, a);
  EXPECT_FLOAT_EQ(one[0].CompositionValue, 1);  // 0.7 / 0.5, clamped
  EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);
}

TEST_F(TerrainObjects, PrimaryMaterialIsTheFirstHeaviestLayerAndBorderCellsServeOutside) {
  ThudraTerrain& terrain = Make3Layers();
  struct Case {
    const char* what;
    Vector3 point;
    ThudraMaterialBase* primary;
  };
  // The primary material is judged by single layers, not by merged shares. Point (6, 0, 1) is in
  // cell (0, 1) with 0.3, 0.4, 0.4: A would total 0.7, yet layer 1 is the first of the two maxima
  // and gives B. In cell (1, 1) only layer 2 has weight, which is A again.
  const Case cases[] = {
      {"cell (0, 0)", {1, 0, 1}, a},
      {"equal maxima: the first of them", {6, 0, 1}, b},
      {"beyond the edges: the border cell (0, 1)", {100, 0, -5}, b},
      {"cell (1, 1)", {9, 0, 9}, a},
      {"an unpainted cell", {1, 0, 6}, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(terrain.GetPrimaryMaterial(c.point), c.primary) << c.what;
  EXPECT_EQ(terrain.GetPrimaryMaterial(), a);

  std::vector<ThudraMaterialComposition> buffer(3);
  ASSERT_EQ(terrain.GetMaterialCompositionNonAlloc({1, 0, 6}, buffer), 3);
  for (const auto& entry : buffer) {
    // The weights of this cell add up to 0, so dividing by their sum would give NaN; the shares
    // have to come out as plain zeros.
    EXPECT_FALSE(std::isnan(entry.CompositionValue));
    EXPECT_FLOAT_EQ(entry.CompositionValue, 0);
  }
}

TEST_F(TerrainObjects, WithoutATerrainEveryQueryLogsItsError) {
  auto& bare = Make("Bare").AddComponent<ThudraTerrain>();
  std::vector<ThudraMaterialComposition> buffer(2);
  EXPECT_EQ(bare.GetMaterialCompositionNonAlloc({0, 0, 0}, buffer), 0);
  EXPECT_EQ(bare.GetPrimaryMaterial({0, 0, 0}), nullptr);
  bare.SyncTerrainLayersAndMaterialsList();
  // Contains asks only whether a message is present, so neither the order nor the number of these
  // errors is fixed here.
  for (const char* text : {"Cannot refresh cached alphamaps for ThudraTerrain Bare because it has no TerrainData.",
                           "Cannot get material composition for ThudraTerrain Bare because it has no TerrainData.",
                           "Cannot get primary material for ThudraTerrain Bare because it has no TerrainData.",
                           "Cannot sync terrain layers and materials for ThudraTerrain Bare because it has no TerrainData."})
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, text)) << text;

  ThudraTerrain& terrain = Make3Layers();
  // Two entries more than the terrain has layers; the sync has to cut the list back to three.
  terrain.TerrainMaterials().resize(5);
  terrain.SyncTerrainLayersAndMaterialsList();
  EXPECT_EQ(terrain.TerrainMaterials().size(), 3u);
}

}  // namespace
}  // namespace game::collision_testing
