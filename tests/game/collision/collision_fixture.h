#pragma once
// A started scene with the game's types, a manager made in code, and helpers
// that build bodies, floors, materials, clips and audio interactions, plus an
// interaction asset whose results record what the manager does with them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/modules/register_engine_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/content_database.h"
#include "engine/scene/world.h"
#include "game/collision/thudra_audio.h"
#include "game/collision/thudra_manager.h"
#include "game/collision/thudra_objects.h"
#include "game/collision/thudra_slide_roll_triggers.h"
#include "game/collision/thudra_triggers.h"
#include "game/composition/register_game_types.h"
#include "tests/support/test_engine.h"

namespace game::collision_testing {

// A random source that answers the given words in turn.
class ScriptedSource : public engine::RandomSource {
public:
  explicit ScriptedSource(std::vector<std::uint32_t> words) : words_(std::move(words)) {}
  std::uint32_t NextU32() override { return words_[next_++ % words_.size()]; }
  void Seed(std::uint64_t) override {}

private:
  std::vector<std::uint32_t> words_;
  std::size_t next_ = 0;
};

// A continuous result that lives while it is refreshed once a step, and records
// what is done with it.
class FakeResult final : public IContinuousInteractionResult, public IPoolable {
public:
  bool valid = true;
  bool refreshed = true;
  int processed = 0, stepped = 0, keptAlive = 0, disposed = 0;
  InteractionData record;

  std::int64_t Key() const override { return key_; }
  void SetKey(std::int64_t key) override { key_ = key; }
  bool IsValid() const override { return valid; }
  bool IsAlive() override { return refreshed; }
  void Process(IThudraObject*) override { ++processed; }
  void StepUpdate() override {
    ++stepped;
    refreshed = false;
  }
  void KeepAlive(IContinuousInteractionResult&) override {
    ++keptAlive;
    refreshed = true;
  }
  void Dispose() override {
    ++disposed;
    available_ = true;
  }
  void Retrieve() override {
    available_ = false;
    refreshed = true;
    valid = true;
  }
  void MakeAvailable() override { available_ = true; }
  bool IsAvailable() const override { return available_; }

private:
  std::int64_t key_ = 0;
  bool available_ = true;
};

// Hands out FakeResults from the manager's pool; `invalid` makes them invalid.
class FakeInteraction final : public ThudraInteractionBase {
public:
  bool invalid = false;
  int asked = 0;
  std::vector<FakeResult*> made;

  IInteractionResult* GetInteractionResult(const InteractionData& record) override {
    ++asked;
    std::int64_t key = 0;
    if (!ThudraInteractionUtilities::GetKeyAndValidate(record, *this, key)) return nullptr;
    FakeResult* result = nullptr;
    ThudraManagerInstance::TryGetInteractionResultFromPool("FakeResult", result);
    result->valid = !invalid;
    result->record = record;
    result->SetKey(key);
    made.push_back(result);
    return result;
  }
  void Preload() override {}
};

// A physics object whose velocity at every point is what the test sets, and
// whose one material (when set) covers it.
class FakeObject : public ThudraObjectBase {
public:
  IThudraMaterial* material = nullptr;
  VelocityData velocity;
  int GetMaterialCompositionNonAlloc(const engine::Vector3&, std::span<ThudraMaterialComposition> results) override {
    if (results.empty() || !material) return 0;
    results[0] = {material, 1};
    return 1;
  }
  IThudraMaterial* GetPrimaryMaterial(const engine::Vector3&) override { return material; }
  IThudraMaterial* GetPrimaryMaterial() override { return material; }
  VelocityData GetVelocityDataAtPoint(const engine::Vector3&) override { return velocity; }
};

class CollisionTest : public ::testing::Test {
protected:
  CollisionTest()
      : keep_(), engine_([](const testing_support::TempDir& dir) {
          dir.Write("templates/Collision/Source.json", R"({"objects": [{"name": "Source", "components": [
            {"type": "AudioSource", "fields": {"volume": 0.5}},
            {"type": "ThudraAudioSource", "fields": {"_audioSource": {"$ref": "Source"}}}]}]})");
          dir.Write("templates/Collision/Pooled.json",
                    R"({"objects": [{"name": "Pooled", "components": [{"type": "PooledObject"}]}]})");
          dir.Write("templates/Collision/Decal.json",
                    R"({"objects": [{"name": "Decal", "components": [{"type": "ThudraDecal"}]}]})");
          // A burst of 1 s whose particles live 1 s more, with a second system on a child.
          dir.Write("templates/Collision/Burst.json", R"({"objects": [
            {"name": "Burst", "components": [
              {"type": "ParticleSystem", "fields": {"duration": 1, "loop": false, "startLifetime": 1, "playOnAwake": false}},
              {"type": "ThudraParticles"}]},
            {"name": "Sparks", "parent": "Burst", "components": [
              {"type": "ParticleSystem", "fields": {"duration": 0.5, "loop": false, "startLifetime": 0.5, "playOnAwake": false}}]}]})");
          // One looping group whose particles live 0.1 s.
          dir.Write("templates/Collision/Loop.json", R"({"objects": [{"name": "Loop", "components": [
            {"type": "ParticleSystem", "fields": {"loop": true, "startLifetime": 0.1, "playOnAwake": false}},
            {"type": "ThudraParticles", "fields": {"_poolSize": 1}}]}]})");
          dir.Write("Scenes/A.json", R"({"objects": [{"name": "Host"}]})");
          dir.Write("Scenes/B.json", R"({"objects": []})");
          // The small 2D scene of the engine's 2D tests and the assets its package components name.
          std::ifstream plane(std::string(GRIMFIELD_SOURCE_DIR) + "/tests/engine/physics2d/Scene2D.json");
          dir.Write("Scenes/Plane.json", std::string(std::istreambuf_iterator<char>(plane), {}));
          dir.Write("assets/Collision2D/Thud.json", R"({"type": "AudioClip", "fields": {"length": 0.5}})");
          dir.Write("assets/Collision2D/Knock.json", R"({"type": "ThudraAudioInteraction", "fields": {
            "_audioSourceTemplate": {"$template": "Collision/Source"},
            "_collisionAudioClips": [{"$asset": "Collision2D/Thud"}]}})");
          dir.Write("assets/Collision2D/Wood.json", R"({"type": "ThudraMaterial", "fields": {
            "_materialTagsMask": {"_value": 1}, "_fallbackTagMask": {"_value": 1},
            "_interactionSets": [{"_includeTagsFilter": {"TagMask": {"_value": -1}},
              "_interactions": [{"$asset": "Collision2D/Knock"}]}]}})");
          dir.Write("assets/Collision2D/Stone.json",
                    R"({"type": "ThudraMaterial", "fields": {"_materialTagsMask": {"_value": 2}}})");
        }) {
    engine::RegisterEngineTypes(engine_->Types());
    RegisterGameTypes(engine_->Types());
    engine::World& world = engine_->GetWorld();
    scene_ = &world.CreateScene("Scenes/Test", -1);
    world.SetActiveScene(*scene_);
    world.AwakeScene(*scene_);
    manager = ThudraManagerInstance::GetInstance(true);
  }

  template <class T>
  T& Keep(const std::string& name = "Asset") {
    auto p = std::make_shared<T>();
    p->SetName(name);
    keep_.push_back(p);
    return *p;
  }
  ThudraMaterial& Material(const std::string& name, int tags = 0, int fallback = 0) {
    ThudraMaterial& m = Keep<ThudraMaterial>(name);
    m.SetMaterialTagsMask(ThudraTagMask(tags, nullptr));
    m.SetFallbackTagMask(ThudraTagMask(fallback, nullptr));
    return m;
  }
  // An interaction set that accepts any tag (all bits) and excludes none.
  static ThudraMaterialInteractionSet AnySet(std::vector<ThudraInteractionBase*> interactions) {
    ThudraMaterialInteractionSet set;
    set.IncludeTagsFilter().TagMask = ThudraTagMask(-1, nullptr);
    for (ThudraInteractionBase* i : interactions) set.AddInteraction(i);
    return set;
  }
  engine::AudioClip& Clip(const std::string& name, float seconds = 1) {
    engine::AudioClip& clip = Keep<engine::AudioClip>(name);
    clip.SetLength(seconds);
    return clip;
  }
  engine::TemplateRef<ThudraAudioSourceBase> SourceTemplate() {
    return engine::TemplateRef<ThudraAudioSourceBase>(&engine_->Content().LoadTemplate("Collision/Source"));
  }
  // An audio interaction with the default tuning, one collision clip and slide and roll clips.
  ThudraAudioInteraction& Audio() {
    ThudraAudioInteraction& audio = Keep<ThudraAudioInteraction>("Audio");
    audio.SetAudioSourceTemplate(SourceTemplate());
    audio.SetCollisionAudioClips({&Clip("Hit")});
    audio.SetSlideAudioClip(&Clip("Slide", 2));
    audio.SetRollAudioClip(&Clip("Roll", 2));
    return audio;
  }
  ThudraMaterial& AudioMaterial(ThudraAudioInteraction& audio, const std::string& name = "Wood") {
    ThudraMaterial& m = Material(name, 1, /*fallback*/ 1);
    m.AddInteractionSet(AnySet({&audio}));
    return m;
  }

  engine::GameObject& Make(const std::string& name, const engine::Vector3& position = {0, 0, 0}) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject(name, scene_);
    go.transform().SetPosition(position);
    return go;
  }
  engine::BoxCollider& Floor(const std::string& name = "Floor", ThudraMaterialBase* material = nullptr,
                             engine::PhysicMaterial* physic = nullptr) {
    engine::GameObject& go = Make(name, {0, -0.5f, 0});
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize({40, 1, 40});
    box.SetSharedMaterial(physic);
    if (material) go.AddComponent<ThudraObjectSingleMaterial>().SetMaterial(material);
    return box;
  }
  // A dynamic 1 m box with ThudraObjectRigidbody of the material.
  engine::Rigidbody& Crate(const std::string& name, const engine::Vector3& position, ThudraMaterialBase* material) {
    engine::GameObject& go = Make(name, position);
    go.AddComponent<engine::BoxCollider>();
    engine::Rigidbody& body = go.AddComponent<engine::Rigidbody>();
    go.AddComponent<ThudraObjectRigidbody>().SetMaterial(material);
    return body;
  }
  void StepFixed(int steps = 1) {
    for (int i = 0; i < steps; ++i) engine_->Step(0.02);
  }
  // Pooled sources of the test template that are in use.
  int BusySources() {
    int n = 0;
    for (auto* s : engine_->GetWorld().FindObjectsOfType<ThudraAudioSource>()) n += !s->IsAvailable();
    return n;
  }

  engine::ScopedLogCapture log_;
  // Assets made in code outlive the engine.
  std::vector<std::shared_ptr<engine::Object>> keep_;
  testing_support::TestEngine engine_;
  engine::Scene* scene_ = nullptr;
  ThudraManager* manager = nullptr;
};

}  // namespace game::collision_testing
