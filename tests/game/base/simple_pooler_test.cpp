// The pool over a plain factory: the oldest free object first, a double return
// raised once, ReturnAll in creation order, and no template.
#include "game/base/spawning/simple_pooler.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/modules/register_engine_types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

using Source = engine::AudioSource;

// The members are declared in dependency order, so teardown runs backwards: the pool goes before
// the factory and the engine it was built from. Both event handlers capture the fixture and log
// raw pointers, which lets a test compare the exact order of spawns and returns.
class SimplePoolerTest : public ::testing::Test {
protected:
  SimplePoolerTest()
      : engine_([](const testing_support::TempDir& dir) {
          dir.Write("templates/Pool/Thing.json",
                    R"({"objects": [{"name": "Thing", "components": [{"type": "AudioSource"}]}]})");
          dir.Write("Scenes/A.json", R"({"objects": []})");
          dir.Write("Scenes/B.json", R"({"objects": []})");
        }) {
    // The template names its component as the string "AudioSource", so the types are registered
    // before that template is loaded.
    engine::RegisterEngineTypes(engine_->Types());
    engine_->Boot();
    pool_.emplace(engine::TemplateRef<Source>(&engine_->Content().LoadTemplate("Pool/Thing")), factory_);
    pool_->OnSpawn.Subscribe([this](Source& s) { spawned_.push_back(&s); });
    pool_->OnReturn.Subscribe([this](Source& s) { returned_.push_back(&s); });
  }

  testing_support::TestEngine engine_;
  SimpleFactory<Source> factory_;
  // Optional because the pool needs a loaded template, which exists only after the constructor
  // body has booted the engine.
  std::optional<SimplePooler<Source>> pool_;
  std::vector<Source*> spawned_, returned_;
};

TEST_F(SimplePoolerTest, FreeObjectsComeBackOldestFirstThenANewOneIsMade) {
  Source* a = pool_->Get();
  Source* b = pool_->Get();
  ASSERT_NE(a, b);
  pool_->Return(a);
  pool_->Return(b);
  EXPECT_EQ(pool_->Get(), a);
  EXPECT_EQ(pool_->Get(), b);
  Source* c = pool_->Get();
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  // Reused objects raise OnSpawn again, so three objects give five entries.
  EXPECT_EQ(spawned_, (std::vector<Source*>{a, b, a, b, c}));
}

TEST_F(SimplePoolerTest, AReturnOfAFreeObjectOrOfNoneRaisesNothing) {
  Source* a = pool_->Get();
  pool_->Return(a);
  pool_->Return(a);
  pool_->Return(nullptr);
  EXPECT_EQ(returned_, (std::vector<Source*>{a}));
}

TEST_F(SimplePoolerTest, ReturnAllFreesTheObjectsInUseInCreationOrder) {
  Source* a = pool_->Get();
  Source* b = pool_->Get();
  Source* c = pool_->Get();
  pool_->Return(b);
  // Drops the entry for b, so that what follows comes from ReturnAll alone.
  returned_.clear();
  pool_->ReturnAll();
  EXPECT_EQ(returned_, (std::vector<Source*>{a, c}));
  returned_.clear();
  pool_->ReturnAll();
  EXPECT_TRUE(returned_.empty());
  // The free order is now b, a, c: b was returned by hand before ReturnAll added the other two.
  EXPECT_EQ(pool_->Get(), b);  // freed first
}

TEST_F(SimplePoolerTest, AFreeObjectDestroyedMeanwhileIsNotHandedOut) {
  Source* a = pool_->Get();
  // The id is read while the object still lives. Ids are compared instead of pointers because a
  // new object may land at the old address.
  const auto gone = a->GetInstanceID();
  pool_->Return(a);
  engine::Destroy(a->gameObject());
  engine_->Step();
  Source* b = pool_->Get();
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b->GetInstanceID(), gone);
}

TEST_F(SimplePoolerTest, APoolWithoutATemplateCannotBeMade) {
  try {
    SimplePooler<Source> pool(engine::TemplateRef<Source>(), factory_);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Pooling objects cannot be null");
  }
}

}  // namespace
}  // namespace game
