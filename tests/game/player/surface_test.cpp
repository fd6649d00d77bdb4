/*
 * Checks how a point in the world is resolved to a surface, which supplies step sounds and
 * collision tags. A ray finds a collider; a collision material mapped from its physic material
 * decides first, then the texture region at the hit, and the common surface stands in when neither
 * gives an answer. The material mapping lives in a manager reached through a static instance, so
 * the fixture creates it before each test and destroys it afterwards. The last test follows an
 * effect object that destroys itself once its sound has stopped.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/modules/register_engine_types.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "game/collision/thudra_manager.h"
#include "game/composition/register_game_types.h"
#include "game/player/surface_identifier.h"
#include "game/player/surface_manager.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

// Assets made in code live as long as the fixture.
template <class T>
T& Keep(std::vector<std::shared_ptr<engine::Object>>& keep) {
  // The object lives on the heap and the vector holds only a pointer to it, so the returned
  // reference stays valid when later calls make the vector grow.
  auto p = std::make_shared<T>();
  keep.push_back(p);
  return *p;
}

// Records how many coroutines it still owns right after its own OnDestroy.
class ProbedEffect : public SurfaceEffect {
public:
  // Static, because the test reads it after the instance has been destroyed. The -1 tells an
  // OnDestroy that never ran from one that left 0 tasks.
  static inline int tasksAfterDestroy = -1;

protected:
  void OnDestroy() override {
    SurfaceEffect::OnDestroy();
    tasksAfterDestroy = static_cast<int>(OwnedTaskCount());
  }
};

class Surfaces : public ::testing::Test {
protected:
  Surfaces() {
    engine::RegisterEngineTypes(engine_->Types());
    RegisterGameTypes(engine_->Types());
    engine::World& world = engine_->GetWorld();
    scene_ = &world.CreateScene("Scenes/Test", -1);
    world.SetActiveScene(*scene_);
    world.AwakeScene(*scene_);
    common = &Surface("Common");
    wood = &Surface("Wood");
    grass = &Surface("Grass");
    table.SetCommonSurface(common);
    // True asks for the manager to be created when there is none; with false the call only looks
    // for one. Mapping is switched on here because the tests that use Mapped depend on it.
    manager = ThudraManagerInstance::GetInstance(true);
    manager->SetUseMaterialMapping(true);
  }
  ~Surfaces() override {
    // The instance is reached statically, so without this a manager could carry its mappings into
    // the next test. The step completes the destruction while the engine still exists.
    if (manager) engine::Destroy(manager->gameObject());
    engine_->Step();
  }
  SurfaceData& Surface(const char* name) {
    SurfaceData& s = Keep<SurfaceData>(keep);
    s.SetName(name);
    return s;
  }
  ThudraMaterial& Material(const char* name, int tags) {
    ThudraMaterial& m = Keep<ThudraMaterial>(keep);
    m.SetName(name);
    m.SetMaterialTagsMask(ThudraTagMask(tags, nullptr));
    return m;
  }
  // Maps a physic material to a collision material in the manager.
  engine::PhysicMaterial& Mapped(ThudraMaterial& to) {
    engine::PhysicMaterial& pm = Keep<engine::PhysicMaterial>(keep);
    manager->PhysicMaterialMap().push_back({&pm, &to});
    // Run after the pair is added, so that the manager takes the new entry into its lookup.
    manager->Initialize();
    return pm;
  }
  // The box is 1 high and centred on `at`, so y = -0.5 puts its top at 0. A null material leaves
  // the collider unmapped.
  engine::BoxCollider& Ground(const Vector3& at, engine::PhysicMaterial* material = nullptr) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject("Ground", scene_);
    go.transform().SetPosition(at);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize({4, 1, 4});
    box.SetSharedMaterial(material);
    return box;
  }
  // A 2 x 2 textured quad mesh at `at`: sub-mesh 0 (x < 0) and sub-mesh 1 (x > 0),
  // uv = ((x + 1) / 2, (z + 1) / 2); a renderer draws sub-mesh i with texture i.
  engine::MeshCollider& TexturedQuad(const Vector3& at, bool readable = true) {
    engine::Mesh& m = Keep<engine::Mesh>(keep);
    m.SetVertices({{-1, 0, -1}, {-1, 0, 1}, {0, 0, 1}, {0, 0, -1}, {1, 0, 1}, {1, 0, -1}});
    m.SetUV({{0, 0}, {0, 1}, {0.5f, 1}, {0.5f, 0}, {1, 1}, {1, 0}});
    // The corners run clockwise seen from above, which makes the triangles face up towards the
    // downward rays. Both sub-meshes share vertices 2 and 3 on the seam at x = 0, where uv.x is
    // 0.5.
    m.SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    m.SetTriangles({3, 2, 4, 3, 4, 5}, 1);
    m.SetReadable(readable);
    engine::GameObject& go = engine_->GetWorld().CreateGameObject("Quad", scene_);
    go.transform().SetPosition(at);
    auto& collider = go.AddComponent<engine::MeshCollider>();
    collider.SetSharedMesh(&m);
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterials({&materials[0], &materials[1]});
    return collider;
  }
  // With `atlas` false the surface claims the whole texture and `rects` is ignored. Otherwise the
  // regions are given directly in uv units, from 0 to 1, instead of being worked out from sprites
  // by SetTextureRect.
  void Claim(SurfaceData& s, engine::Texture& texture, std::vector<engine::Rect> rects, bool atlas = true) {
    TextureRects entry;
    entry.OriginalTexture = &texture;
    entry.NoAtlas = !atlas;
    if (atlas) {
      entry.SpriteTextures.push_back(&Keep<engine::Sprite>(keep));
      entry.Rects = std::move(rects);
    }
    s.GetTextureRects().push_back(entry);
  }

  testing_support::TestEngine engine_;
  engine::Scene* scene_ = nullptr;
  std::vector<std::shared_ptr<engine::Object>> keep;
  SurfaceManager table;
  SurfaceData *common = nullptr, *wood = nullptr, *grass = nullptr;
  ThudraManager* manager = nullptr;
  // Declared before the materials that take their addresses, so the textures are built first and
  // destroyed last.
  engine::Texture textures[2] = {engine::Texture(64, 64), engine::Texture(64, 64)};
  engine::Material materials[2] = {engine::Material(&textures[0]), engine::Material(&textures[1])};
};

TEST_F(Surfaces, MissesAndUnmappedCollidersGiveTheCommonSurface) {
  // Four ways to end without a surface: the ray hits nothing, the box has neither a mapping nor a
  // texture, the hit is empty, and the collider is null.
  EXPECT_EQ(table.GetSurface({0, 5, 0}, engine::math::kDown), common);
  Ground({0, -0.5f, 0});
  EXPECT_EQ(table.GetSurface({0, 5, 0}, engine::math::kDown), common);
  EXPECT_EQ(table.GetSurface(engine::RaycastHit{}), common);
  EXPECT_EQ(table.GetSurfaceDataByTagMask(nullptr), common);
}

TEST_F(Surfaces, TheMappedMaterialWinsOverTheTexture) {
  ThudraMaterial& woodTags = Material("WoodTags", 1);
  table.SurfacesTags().Set(wood, &woodTags);
  Claim(*grass, textures[0], {}, false);
  table.Surfaces() = {grass};
  engine::MeshCollider& quad = TexturedQuad({0, 0, 0});
  EXPECT_EQ(table.GetSurface({-0.5f, 3, 0}, engine::math::kDown), grass);
  // Texture 0 is still claimed by grass, so the change to wood shows that the mapping is consulted
  // before the texture.
  quad.SetSharedMaterial(&Mapped(woodTags));
  EXPECT_EQ(table.GetSurface({-0.5f, 3, 0}, engine::math::kDown), wood);
  engine::GameObject& probe = engine_->GetWorld().CreateGameObject("Probe", scene_);
  probe.transform().SetPosition({-0.5f, 3, 0});
  EXPECT_EQ(table.GetDownSurface(probe.transform()), wood);
}

TEST_F(Surfaces, TwoSurfacesOnOneMaterialGiveTheLaterOne) {
  ThudraMaterial& shared = Material("Shared", 2);
  table.SurfacesTags().Set(wood, &shared);
  table.SurfacesTags().Set(grass, &shared);
  engine::BoxCollider& ground = Ground({0, -0.5f, 0}, &Mapped(shared));
  // Lookup goes from material to surface, so a material shared by two surfaces can give only one,
  // and the later Set replaces the earlier. With mapping off the collider has no collision
  // material and the result is common.
  EXPECT_EQ(table.GetSurfaceDataByTagMask(&ground), grass);
  manager->SetUseMaterialMapping(false);
  EXPECT_EQ(table.GetSurfaceDataByTagMask(&ground), common);
}

TEST_F(Surfaces, TextureRegionsPickTheSurfaceBySubMeshAndCoordinate) {
  // Texture 0 (sub-mesh 0, uv.x < 0.5): wood on its lower half (v < 0.5), grass on its upper.
  Claim(*wood, textures[0], {{0, 0, 1, 0.5f}});
  Claim(*grass, textures[0], {{0, 0.5f, 1, 0.5f}});
  table.Surfaces() = {wood, grass};
  TexturedQuad({0, 0, 0});
  // x = -0.5, z = -0.5 gives uv (0.25, 0.25), in wood's half; z = 0.5 gives (0.25, 0.75), in
  // grass's.
  EXPECT_EQ(table.GetSurface({-0.5f, 3, -0.5f}, engine::math::kDown), wood);
  EXPECT_EQ(table.GetSurface({-0.5f, 3, 0.5f}, engine::math::kDown), grass);
  // Sub-mesh 1 draws texture 1, which no surface claims.
  EXPECT_EQ(table.GetSurface({0.5f, 3, 0.5f}, engine::math::kDown), common);
}

TEST_F(Surfaces, AnUnreadableMeshGivesTheCommonSurface) {
  Claim(*wood, textures[0], {}, false);
  table.Surfaces() = {wood};
  // Debug mode is on so that both the warning and the name of the chosen surface can be found in
  // the log. Wood claims all of texture 0, so only the unreadable mesh keeps it from being the
  // answer.
  table.SetDebugMode(true);
  TexturedQuad({0, 0, 0}, false);
  engine::ScopedLogCapture log;
  EXPECT_EQ(table.GetSurface({-0.5f, 3, 0}, engine::math::kDown), common);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Mesh Read/Write enable is FALSE"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "Common"));
}

TEST_F(Surfaces, RegionEdgesAndWholeTextures) {
  Claim(*wood, textures[0], {{0.25f, 0.25f, 0.5f, 0.5f}});
  struct Case {
    Vector2 uv;
    bool claimed;
  };
  // The region runs from 0.25 to 0.75 on both axes. Its lower edges belong to it and its upper
  // ones do not, so a coordinate on the border between two adjoining regions is claimed by just
  // one.
  const Case cases[] = {{{0.25f, 0.25f}, true}, {{0.5f, 0.5f}, true}, {{0.75f, 0.5f}, false},
                        {{0.5f, 0.75f}, false}, {{0.2f, 0.5f}, false}};
  for (const Case& c : cases) EXPECT_EQ(SurfaceManager::CheckSpotSurface(*wood, &textures[0], c.uv), c.claimed);
  EXPECT_FALSE(SurfaceManager::CheckSpotSurface(*wood, &textures[1], {0.5f, 0.5f}));
  EXPECT_FALSE(SurfaceManager::CheckSpotSurface(*wood, nullptr, {0.5f, 0.5f}));

  // A whole-texture surface claims every coordinate and wins when it comes first.
  Claim(*grass, textures[0], {}, false);
  EXPECT_TRUE(SurfaceManager::CheckSpotSurface(*grass, &textures[0], {0.99f, 0.01f}));
  table.Surfaces() = {grass, wood};
  TexturedQuad({0, 0, 0});
  // The hit has uv (0.25, 0.5), which lies in wood's region too, so the order of the list decides.
  EXPECT_EQ(table.GetSurface({-0.5f, 3, 0}, engine::math::kDown), grass);
}

TEST_F(Surfaces, CollisionTagsComeFromTheSurfaceUnderTheFirstContact) {
  ThudraMaterial& woodTags = Material("WoodTags", 0b101);
  ThudraMaterial& commonTags = Material("CommonTags", 0b10);
  table.SurfacesTags().Set(wood, &woodTags);
  table.SurfacesTags().Set(common, &commonTags);
  engine::BoxCollider& mappedGround = Ground({0, -0.5f, 0}, &Mapped(woodTags));
  engine::Collision collision;
  collision.collider = &mappedGround;
  collision.contacts.push_back({{0, 0, 0}, {0, 1, 0}, nullptr, &mappedGround, 0});
  EXPECT_EQ(table.GetThudraTagMask(collision).Value(), 0b101);

  // A surface without a collision material: the common surface's tags.
  ThudraMaterial& grassTags = Material("GrassTags", 0b1000);
  Ground({10, -0.5f, 0}, &Mapped(grassTags));
  // Only the contact point moves; both collider fields still name the first ground. The result
  // changes all the same, so the surface is looked up at the point and not taken from the
  // collision's collider.
  collision.contacts[0].point = {10, 0, 0};
  EXPECT_EQ(table.GetThudraTagMask(collision).Value(), 0b10);

  // No contact at all: the common surface's tags too.
  collision.contacts.clear();
  EXPECT_EQ(table.GetThudraTagMask(collision).Value(), 0b10);
}

TEST_F(Surfaces, NoCollisionMaterialAnywhereIsOneErrorAndAnEmptyMask) {
  // The collision has no contacts and the common surface has no entry in SurfacesTags, so the
  // fallback fails as well.
  engine::Collision collision;
  engine::ScopedLogCapture log;
  EXPECT_EQ(table.GetThudraTagMask(collision).Value(), 0);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "nor the common surface has a collision material"));
}

TEST_F(Surfaces, RandomSoundsAndTextureRects) {
  engine::AudioClip& a = Keep<engine::AudioClip>(keep);
  engine::AudioClip& b = Keep<engine::AudioClip>(keep);
  engine::AudioClip* clip = &a;
  // `clip` starts out non-null to show that a failed call clears it instead of leaving the old
  // value.
  EXPECT_FALSE(wood->TryGetRandomStepSound(clip));
  EXPECT_EQ(clip, nullptr);
  EXPECT_FALSE(wood->TryGetRandomFallSound(clip));
  wood->SetStepsSounds({&a, &b});
  // A fixed seed makes the draws repeatable. With two clips and 50 draws, a fair choice would miss
  // one of them with a chance of about 2 in 2^50.
  engine::ScopedRandomSource seeded(7);
  bool sawA = false, sawB = false;
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(wood->TryGetRandomStepSound(clip));
    sawA |= clip == &a;
    sawB |= clip == &b;
  }
  EXPECT_TRUE(sawA && sawB);

  engine::Texture atlas(200, 100);
  engine::Sprite left(&atlas, {0, 0, 100, 50}), right(&atlas, {100, 50, 100, 50});
  TextureRects entry;
  entry.OriginalTexture = &atlas;
  entry.SpriteTextures = {&left, &right};
  grass->GetTextureRects().push_back(entry);
  // Pixel rects are divided by the texture's size: for the right sprite, 100 / 200 and 50 / 100
  // give 0.5 for both position and size.
  grass->SetTextureRect();
  const auto& rects = grass->GetTextureRects()[0].Rects;
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[1], (engine::Rect{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST_F(Surfaces, ManagerInstanceAndMappingRules) {
  EXPECT_EQ(ThudraManagerInstance::GetInstance(false), manager);
  EXPECT_EQ(manager->gameObject().Name(), "Thudra Manager");
  ThudraMaterial& first = Material("First", 1);
  ThudraMaterial& second = Material("Second", 2);
  engine::PhysicMaterial& pm = Mapped(first);
  // A second pair for the same physic material does not replace the first, unlike SurfacesTags,
  // where the later entry wins.
  manager->PhysicMaterialMap().push_back({&pm, &second});
  manager->Initialize();
  ThudraMaterialBase* found = nullptr;
  EXPECT_TRUE(ThudraManagerInstance::TryGetThudraMaterialFromMapping(pm.GetInstanceID(), found));
  EXPECT_EQ(found, &first);
  manager->SetUseMaterialMapping(false);
  EXPECT_FALSE(ThudraManagerInstance::TryGetThudraMaterialFromMapping(pm.GetInstanceID(), found));
  EXPECT_EQ(found, nullptr);
  engine::Destroy(manager->gameObject());
  engine_->Step();
  EXPECT_EQ(ThudraManagerInstance::GetInstance(false), nullptr);
  // Assigned again because the old pointer is dead by now and the fixture's destructor destroys
  // whatever `manager` points to.
  manager = ThudraManagerInstance::GetInstance(true);
  EXPECT_NE(manager, nullptr);
}

TEST_F(Surfaces, SurfaceIdentifierAndEffect) {
  engine::GameObject& go = engine_->GetWorld().CreateGameObject("Thing", scene_);
  auto& id = go.AddComponent<SurfaceIdentifier>();
  EXPECT_EQ(id.GetSurfaceInfo().SurfaceData.Get(), nullptr);

  engine::AudioClip& clip = Keep<engine::AudioClip>(keep);
  clip.SetLength(0.1f);
  engine::GameObject& fx = engine_->GetWorld().CreateGameObject("Thud", scene_);
  auto& source = fx.AddComponent<engine::AudioSource>();
  auto& effect = fx.AddComponent<SurfaceEffect>();
  effect.SetAudioSource(&source);
  effect.SetSoundEffects({&clip});
  effect.PlayEffect();
  EXPECT_EQ(source.Clip(), &clip);
  EXPECT_TRUE(source.IsPlaying());
  // A Ref turns false once its object is destroyed, so it can be tested where a plain pointer
  // would dangle.
  engine::Ref<engine::GameObject> alive(&fx);
  engine_->RunFrames(3);
  EXPECT_TRUE(alive);
  engine_->RunFrames(6);  // the clip has played: the object destroys itself
  EXPECT_FALSE(alive);

  // The source's playing decides, not the clip's length: a looping source keeps it.
  engine::GameObject& looped = engine_->GetWorld().CreateGameObject("Loop", scene_);
  auto& loopSource = looped.AddComponent<engine::AudioSource>();
  loopSource.SetLoop(true);
  auto& loopEffect = looped.AddComponent<SurfaceEffect>();
  loopEffect.SetAudioSource(&loopSource);
  loopEffect.SetSoundEffects({&clip});
  loopEffect.PlayEffect();
  engine::Ref<engine::GameObject> loopAlive(&looped);
  engine_->RunFrames(30);
  EXPECT_TRUE(loopAlive);
  // The loop has outlasted its 0.1 clip by far; once the source is stopped, two frames are enough
  // for the effect to notice and destroy the object.
  loopSource.Stop();
  engine_->RunFrames(2);
  EXPECT_FALSE(loopAlive);

  // Destroying the object first cancels the wait: once its OnDestroy has run the
  // effect owns no task, and nothing touches the object after it is gone.
  engine::ScopedLogCapture log;
  engine::GameObject& fx2 = engine_->GetWorld().CreateGameObject("Thud2", scene_);
  auto& source2 = fx2.AddComponent<engine::AudioSource>();
  auto& effect2 = fx2.AddComponent<ProbedEffect>();
  effect2.SetAudioSource(&source2);
  effect2.SetSoundEffects({&clip});
  effect2.PlayEffect();
  EXPECT_EQ(effect2.OwnedTaskCount(), 1u);
  engine::Ref<engine::GameObject> alive2(&fx2);
  engine::Destroy(fx2);
  // Ten frames is longer than the nine in which the first effect finished, so a wait that had
  // survived the destruction would come due here and show up as an error in the log.
  engine_->RunFrames(10);
  EXPECT_EQ(ProbedEffect::tasksAfterDestroy, 0);
  EXPECT_FALSE(alive2);
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
