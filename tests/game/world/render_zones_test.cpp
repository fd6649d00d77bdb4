// Culling zones: counting "RenderController" colliders and open doors.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/renderer.h"
#include "game/world/zones/render_zones.h"
#include "tests/game/world/world_fixture.h"

namespace game::world_test {
namespace {

// The trigger callbacks, called by the test.
template <class T>
class Exposed : public T {
public:
  void Enter(engine::Collider& c) { this->OnTriggerEnter(c); }
  void Exit(engine::Collider& c) { this->OnTriggerExit(c); }
};

class RenderZonesTest : public WorldFixture {
protected:
  engine::Collider& Controller(const char* tag = "RenderController") {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject("View");
    go.SetTag(tag);
    return go.AddComponent<engine::SphereCollider>();
  }
  SimpleTrigger& Volume(const char* name) { return engine_->GetWorld().CreateGameObject(name).AddComponent<SimpleTrigger>(); }
  // A zone with one renderer, one object and one source; with an inner volume and a door when asked.
  RenderersEnabledZone& MakeZone(bool inner) {
    MakeRig({}, false);
    renderer_ = &engine_->GetWorld().CreateGameObject("Part").AddComponent<engine::MeshRenderer>();
    object_ = &engine_->GetWorld().CreateGameObject("Object");
    source_ = &engine_->GetWorld().CreateGameObject("Source").AddComponent<engine::AudioSource>();
    outer_ = &Volume("Outer");
    engine::GameObject& go = Sleeping("Zone");
    auto& zone = go.AddComponent<RenderersEnabledZone>();
    SetField(zone, "_renderers", std::vector<engine::Ref<engine::Renderer>>{renderer_});
    SetField(zone, "_objectsToDisable", std::vector<engine::Ref<engine::GameObject>>{object_});
    SetField(zone, "_audioSources", std::vector<engine::Ref<engine::AudioSource>>{source_});
    SetField(zone, "_maxVolume", 0.8f);
    SetField(zone, "_minVolume", 0.1f);
    SetField(zone, "_outerTrigger", engine::Ref<SimpleTrigger>(outer_));
    if (inner) {
      inner_ = &Volume("Inner");
      engine::GameObject& d = Sleeping("Door");
      door_ = &d.AddComponent<OpenInteraction>();
      Wake(d);
      SetField(zone, "_innerTrigger", engine::Ref<SimpleTrigger>(inner_));
      SetField(zone, "_doors", std::vector<engine::Ref<OpenInteraction>>{door_});
    }
    Wake(go);
    return zone;
  }
  // "1" when every part shows, "0" when every part is hidden, else "mixed".
  std::string Shown() const {
    const bool r = renderer_->Enabled(), o = object_->ActiveSelf();
    const float v = source_->Volume();
    if (r && o && v == 0.8f) return "1";
    if (!r && !o && v == 0.1f) return "0";
    return "mixed";
  }
  void Use() { door_->Interact(*rig_->player); }

  engine::Renderer* renderer_ = nullptr;
  engine::GameObject* object_ = nullptr;
  engine::AudioSource* source_ = nullptr;
  SimpleTrigger *outer_ = nullptr, *inner_ = nullptr;
  OpenInteraction* door_ = nullptr;
};

TEST_F(RenderZonesTest, AZoneShowsWhileAnyControllerIsInsideAndIgnoresOtherTags) {
  RenderersEnabledZone& zone = MakeZone(false);
  engine::Collider& a = Controller();
  engine::Collider& b = Controller();
  engine::Collider& other = Controller("Player");
  Seconds(1.1);
  EXPECT_EQ(Shown(), "0") << "the first update, with nothing inside";
  outer_->OnObjectEnter.Raise(other);
  EXPECT_EQ(Shown(), "0");
  outer_->OnObjectEnter.Raise(a);
  outer_->OnObjectEnter.Raise(b);
  EXPECT_EQ(Shown(), "1");
  // Parts change only on transitions: one set by hand stays until the next one.
  object_->SetActive(false);
  outer_->OnObjectExit.Raise(a);
  EXPECT_FALSE(object_->ActiveSelf());
  object_->SetActive(true);
  outer_->OnObjectExit.Raise(other);
  EXPECT_EQ(Shown(), "1");
  outer_->OnObjectExit.Raise(b);
  EXPECT_EQ(Shown(), "0");
  // Re-enabled, one entry still counts once: one exit hides it again.
  zone.SetEnabled(false);
  zone.SetEnabled(true);
  outer_->OnObjectEnter.Raise(a);
  EXPECT_EQ(Shown(), "1");
  outer_->OnObjectExit.Raise(a);
  EXPECT_EQ(Shown(), "0");
  // An exit with nothing inside does not go below 0.
  outer_->OnObjectExit.Raise(a);
  outer_->OnObjectEnter.Raise(a);
  EXPECT_EQ(Shown(), "1");
}

TEST_F(RenderZonesTest, ThroughADoorTheZoneShowsFromTheOuterVolumeOnlyWhileTheDoorIsOpen) {
  RenderersEnabledZone& zone = MakeZone(true);
  engine::Collider& view = Controller();
  Seconds(1.1);
  outer_->OnObjectEnter.Raise(view);
  EXPECT_EQ(Shown(), "0") << "the door is closed";
  Use();
  EXPECT_EQ(Shown(), "1");
  Use();
  EXPECT_EQ(Shown(), "0");
  inner_->OnObjectEnter.Raise(view);
  EXPECT_EQ(Shown(), "1") << "the inner volume shows it whatever the door";
  inner_->OnObjectExit.Raise(view);
  EXPECT_EQ(Shown(), "0");
  // The antagonist opens the door (no use), the player closes it and opens it again.
  door_->MoveToState(OpeningState::Open);
  Use();
  EXPECT_EQ(zone.OpenedDoorCount(), 0);
  EXPECT_EQ(Shown(), "0");
  Use();
  EXPECT_EQ(zone.OpenedDoorCount(), 1);
  EXPECT_EQ(Shown(), "1");
  // A use that leaves the door as it was (one the door ignored) counts nothing.
  door_->SetIsAvailable(true);
  door_->OnInteracted.Raise();
  door_->OnInteracted.Raise();
  EXPECT_EQ(zone.OpenedDoorCount(), 1);
  Use();
  EXPECT_EQ(Shown(), "0") << "closed again";
  // A locked door's use changes nothing.
  Use();
  door_->MoveToState(OpeningState::Locked);
  Use();
  EXPECT_EQ(zone.OpenedDoorCount(), 1);
  // Disabled and enabled again, the zone still knows the door is counted.
  zone.SetEnabled(false);
  zone.SetEnabled(true);
  door_->MoveToState(OpeningState::Open);
  Use();
  EXPECT_EQ(zone.OpenedDoorCount(), 0);
}

TEST_F(RenderZonesTest, TheFirstUpdateComesOneSecondAfterTheStart) {
  MakeZone(false);
  renderer_->SetEnabled(true);
  Seconds(0.9);
  EXPECT_TRUE(renderer_->Enabled());
  Seconds(0.2);
  EXPECT_EQ(Shown(), "0");
}

TEST_F(RenderZonesTest, DisabledZonesAndIconVolumesFollowTheirOwnVolumes) {
  engine::GameObject& inside = Sleeping("Hide");
  auto& hide = inside.AddComponent<Exposed<RenderersDisabledZone>>();
  auto& part = engine_->GetWorld().CreateGameObject("Part").AddComponent<engine::MeshRenderer>();
  SetField(hide, "_renderers", std::vector<engine::Ref<engine::Renderer>>{&part});
  engine::GameObject& iconsGo = Sleeping("Icons");
  auto& icons = iconsGo.AddComponent<Exposed<HideIconVolume>>();
  auto& icon = engine_->GetWorld().CreateGameObject("Icon").AddComponent<engine::SpriteRenderer>();
  SetField(icons, "_icons", std::vector<engine::Ref<engine::SpriteRenderer>>{&icon});
  Wake(inside);
  Wake(iconsGo);
  engine::Collider& view = Controller();
  // Already inside at the start: after a second the parts are off and the icons on.
  hide.Enter(view);
  icons.Enter(view);
  part.SetEnabled(true);
  icon.SetEnabled(false);
  Seconds(1.1);
  EXPECT_FALSE(part.Enabled());
  EXPECT_TRUE(icon.Enabled());
  hide.Exit(view);
  icons.Exit(view);
  EXPECT_TRUE(part.Enabled());
  EXPECT_FALSE(icon.Enabled());
  engine::Collider& other = Controller("Player");
  hide.Enter(other);
  icons.Enter(other);
  EXPECT_TRUE(part.Enabled());
  EXPECT_FALSE(icon.Enabled());
}

}  // namespace
}  // namespace game::world_test
