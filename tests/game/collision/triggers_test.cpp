// Triggers on hand-made contacts: admission under the per-step limit, the
// records of each contact mode, the custom-surface path, material composition,
// slides and rolls.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physic_material.h"
#include "engine/render/terrain.h"
#include "game/player/surface_manager.h"
#include "game/presentation/audio/hearable_sound_behaviour.h"
#include "tests/game/collision/collision_fixture.h"

namespace game::collision_testing {
namespace {

using engine::Vector3;

// The crate carries a fake physics object whose material holds one fake interaction, and that
// interaction keeps the records it is asked about. Tests call the collision callbacks directly on
// contacts they built, so contact counts, normals and speeds are exact and don't depend on the
// simulation.
class Triggers : public CollisionTest {
protected:
  Triggers() {
    own.AddInteractionSet(AnySet({&fake}));
    crate.AddComponent<engine::BoxCollider>();
    target.material = &own;
    // The crate gets a physics object and a material, the floor just a collider. Until a test adds
    // more, the other side of a contact has no velocity to subtract and no tags to give.
    floorObject.AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
  }

  engine::Collider& Self() { return *crate.GetComponent<engine::Collider>(); }
  engine::Collider& FloorCollider() { return *floorObject.GetComponent<engine::Collider>(); }
  // A collision of the crate with the floor at the given (point, normal) contacts.
  engine::Collision Hit(std::vector<std::pair<Vector3, Vector3>> contacts, engine::Collider* self = nullptr) {
    engine::Collision c;
    c.collider = &FloorCollider();
    // The colliders are stored per contact and not just once per collision, which lets a test swap
    // the near collider of a single contact while the others stay with the crate.
    for (auto [point, normal] : contacts)
      c.contacts.push_back({point, normal, self ? self : &Self(), &FloorCollider(), 0});
    return c;
  }
  engine::Collision Hit() { return Hit({{{0, 0, 0}, {0, 1, 0}}}); }
  // The records the crate's material was asked about, in order.
  std::vector<InteractionData> Records() const {
    // The results pile up over a whole test, so the sizes checked after later calls are running
    // totals and not the number made by the last call.
    std::vector<InteractionData> out;
    for (FakeResult* r : fake.made) out.push_back(r->record);
    return out;
  }
  // The two parts are kept apart because the code under test treats them differently: the
  // low-speed gate looks at the linear part, a roll is made from the tangential part, and an
  // ordinary record holds their sum.
  void Moving(const Vector3& linear, const Vector3& tangential = {0, 0, 0}) { target.velocity = {linear, tangential}; }
  // A physic material on the floor, even an unmapped one, lifts the low-speed gate for contacts
  // with it.
  engine::PhysicMaterial& GiveFloorAPhysicMaterial() {
    engine::PhysicMaterial& pm = Keep<engine::PhysicMaterial>("Stone");
    FloorCollider().SetSharedMaterial(&pm);
    return pm;
  }

  FakeInteraction& fake = Keep<FakeInteraction>();
  // The fallback mask stands in when a record has no tag mask, so contacts with the bare floor
  // still reach the fake interaction.
  ThudraMaterial& own = Material("Crate", 1, /*fallback*/ 1);
  // The crate must be declared before target and sound: members are initialised in declaration
  // order, and those two are components added to it.
  engine::GameObject& crate = Make("Crate", {0, 10, 0});
  FakeObject& target = crate.AddComponent<FakeObject>();
  HearableSoundBehaviour& sound = crate.AddComponent<HearableSoundBehaviour>();
  engine::GameObject& floorObject = Make("Floor", {0, -0.5f, 0});
};

TEST_F(Triggers, TheLimitAdmitsOneCallMoreThanItAndHighPriorityTriggersPassItStillCounting) {
  manager->SetPhysicsInteractionsLimit(3);
  // The counter starts again with a step, so the calls below count from 0 under the new limit.
  StepFixed();
  auto& normal = crate.AddComponent<ThudraCollisionTrigger3D>();
  auto& urgent = crate.AddComponent<ThudraCollisionTrigger3D>();
  urgent.SetHighPriority(true);
  normal.SetHearableSound(&sound);
  urgent.SetHearableSound(&sound);
  Moving({0, -3, 0});
  engine::Collision twoContacts = Hit({{{0, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}}});
  normal.SetContactMode(ThudraTriggerContactMode::Multiple);
  // A call is admitted while the counter is not above the limit. Calls one to four see 0, 1, 2 and
  // 3 and pass, the fifth sees 4 and is turned away uncounted. Four calls with two contacts give
  // the 8 records, and the sound is invoked once per admitted call, not per contact.
  for (int i = 0; i < 5; ++i) engine::ComponentCallbacks::CollisionEnter(normal, twoContacts);
  EXPECT_EQ(manager->PhysicsInteractionsCounter(), 4);  // counts 0..3 pass; each admitted call counts once
  EXPECT_EQ(Records().size(), 8u);
  EXPECT_EQ(sound.InvokeCount(), 4);
  // The counter stands at 4, above the limit of 3, so a normal trigger would be refused here. High
  // priority skips the test but not the counting.
  engine::ComponentCallbacks::CollisionEnter(urgent, Hit());
  EXPECT_EQ(manager->PhysicsInteractionsCounter(), 5);
  EXPECT_EQ(Records().size(), 9u);

  urgent.SetTriggerEnabled(false);
  // A disabled trigger returns before both the counter and the sound, whatever its priority, so
  // the two totals stay at 5.
  engine::ComponentCallbacks::CollisionEnter(urgent, Hit());
  EXPECT_EQ(manager->PhysicsInteractionsCounter(), 5);
  EXPECT_EQ(sound.InvokeCount(), 5);

  StepFixed();  // a new step: the normal trigger is admitted again
  engine::ComponentCallbacks::CollisionEnter(normal, twoContacts);
  EXPECT_EQ(manager->PhysicsInteractionsCounter(), 1);
}

TEST_F(Triggers, TriggerVolumeEntriesNeedAnotherTriggerVolumeAndItsPhysicMaterial) {
  auto& enter = crate.AddComponent<ThudraTriggerEnter3D>();
  enter.SetHearableSound(&sound);
  engine::GameObject& volume = Make("Volume", {0, 10, 0});
  auto& box = volume.AddComponent<engine::BoxCollider>();

  engine::ComponentCallbacks::TriggerEnter(enter, box);  // a solid collider: nothing, not counted
  EXPECT_EQ(manager->PhysicsInteractionsCounter(), 0);
  box.SetIsTrigger(true);
  engine::ComponentCallbacks::TriggerEnter(enter, box);  // no physic material: counted, nothing else
  EXPECT_EQ(manager->PhysicsInteractionsCounter(), 1);
  EXPECT_EQ(sound.InvokeCount(), 0);
  EXPECT_TRUE(Records().empty());

  engine::PhysicMaterial& water = Keep<engine::PhysicMaterial>("Water");
  box.SetSharedMaterial(&water);
  ThudraMaterial& splash = Material("Splash", 8);
  // The rows have to be in place before Initialize, and the lookup also needs the switch that
  // follows. With either missing, this entry would end like the one above, counted but without a
  // record.
  manager->PhysicMaterialMap() = {{&water, &splash}};
  manager->Initialize();
  manager->SetUseMaterialMapping(true);
  engine::ComponentCallbacks::TriggerEnter(enter, box);
  EXPECT_EQ(sound.InvokeCount(), 1);
  std::vector<InteractionData> records = Records();
  ASSERT_EQ(records.size(), 1u);  // no low-speed gate: the other side has a material
  const InteractionData& r = records[0];
  // A volume entry has no contact points, so the crate's own position stands in for the point and
  // the normal stays zero. The intensity calculation takes the plain speed for a zero normal, so
  // such a record isn't weighed down to nothing.
  EXPECT_EQ(r.Point, crate.transform().Position());
  EXPECT_EQ(r.Normal, Vector3(0));
  EXPECT_EQ(r.ThisObject.Get(), &crate);
  EXPECT_EQ(r.OtherObject.Get(), &volume);
  ASSERT_TRUE(r.TagMask);
  EXPECT_EQ(r.TagMask->Value(), 8);  // the mapped material's own tags
}

TEST_F(Triggers, ASlowBodyAgainstAColliderWithoutPhysicMaterialMakesNoRecordInAnyMode) {
  auto& trigger = crate.AddComponent<ThudraCollisionTrigger3D>();
  trigger.SetHearableSound(&sound);
  engine::Collision hit = Hit({{{0, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}}});
  // A tangential speed of 5 would be far above the gate if it were counted in. That no record
  // comes shows that the spin of a slow body doesn't open it.
  Moving({0, -0.1f, 0}, {0, 0, 5});  // the gate reads the linear speed alone
  for (auto mode : {ThudraTriggerContactMode::Single, ThudraTriggerContactMode::SingleAverage,
                    ThudraTriggerContactMode::Multiple}) {
    trigger.SetContactMode(mode);
    engine::ComponentCallbacks::CollisionEnter(trigger, hit);
  }
  EXPECT_TRUE(Records().empty());
  EXPECT_EQ(sound.InvokeCount(), 3);  // heard all the same
  EXPECT_EQ(manager->PhysicsInteractionsCounter(), 3);

  // The velocity is still the slow one from above. The floor's physic material is the single
  // change, so it alone explains the records that now appear.
  GiveFloorAPhysicMaterial();
  engine::ComponentCallbacks::CollisionEnter(trigger, hit);
  EXPECT_EQ(Records().size(), 2u);  // the last mode, Multiple: two contacts
}

TEST_F(Triggers, ContactModesMakeOneAveragedOrOneRecordPerContact) {
  auto& trigger = crate.AddComponent<ThudraCollisionTrigger3D>();
  Moving({0, -4, 0});
  engine::GameObject& loose = Make("Loose");
  auto& looseCollider = loose.AddComponent<engine::BoxCollider>();

  trigger.SetContactMode(ThudraTriggerContactMode::SingleAverage);
  // The points (0, 0, 0) and (2, 0, 4) average to (1, 0, 2). The normals are opposite and cancel
  // out; the zero vector has to come through as it is, since normalising it would divide by zero.
  engine::ComponentCallbacks::CollisionEnter(trigger, Hit({{{0, 0, 0}, {0, 1, 0}}, {{2, 0, 4}, {0, -1, 0}}}));
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].Point, Vector3(1, 0, 2));
  EXPECT_EQ(Records()[0].Normal, Vector3(0));
  EXPECT_EQ(Records()[0].Velocity, Vector3(0, -4, 0));  // the floor has no physics object: nothing subtracted
  EXPECT_FALSE(Records()[0].TagMask);

  // One contact's own collider has no physics object: an error, and the others still run.
  trigger.SetContactMode(ThudraTriggerContactMode::Multiple);
  engine::Collision mixed = Hit({{{0, 0, 0}, {0, 1, 0}}, {{3, 0, 0}, {0, 1, 0}}});
  // The physics object is looked up from the contact's own collider and not from the trigger's
  // game object. This collider sits on an object that has none, so the first contact fails
  // although the crate itself is complete.
  mixed.contacts[0].thisCollider = &looseCollider;
  engine::ComponentCallbacks::CollisionEnter(trigger, mixed);
  ASSERT_EQ(Records().size(), 2u);
  EXPECT_EQ(Records()[1].Point, Vector3(3, 0, 0));
  EXPECT_EQ(log_->Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "Thudra trigger Crate: no physics object"));

  // A report without contacts makes nothing in any mode.
  for (auto mode : {ThudraTriggerContactMode::Single, ThudraTriggerContactMode::SingleAverage,
                    ThudraTriggerContactMode::Multiple}) {
    trigger.SetContactMode(mode);
    // An empty report is an edge case for all three modes: Single has no first contact to read,
    // SingleAverage would divide by a count of 0, and Multiple has nothing to loop over. The total
    // stays at the 2 records made before.
    engine::ComponentCallbacks::CollisionEnter(trigger, Hit({}));
  }
  EXPECT_EQ(Records().size(), 2u);
}

TEST_F(Triggers, TheOtherSidesVelocityIsSubtractedAndItsMaterialGivesTheTags) {
  auto& trigger = crate.AddComponent<ThudraCollisionTrigger3D>();
  int triggered = 0;
  trigger.OnTriggered.Subscribe([&](InteractionData r, IThudraObject* t) {
    ++triggered;
    EXPECT_EQ(t, &target);
    r.Velocity = {100, 100, 100};  // a copy: what the manager sees stays
  });
  auto& other = floorObject.AddComponent<FakeObject>();
  ThudraMaterial& stone = Material("Stone", 16);
  other.material = &stone;
  // The linear and tangential parts are summed on both sides before the subtraction, so this side
  // moves at (1, 0, 1) at the contact and the crate at (2, -3, 0).
  other.velocity = {{1, 0, 0}, {0, 0, 1}};
  Moving({0, -3, 0}, {2, 0, 0});
  engine::ComponentCallbacks::CollisionEnter(trigger, Hit());
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].Velocity, Vector3(1, -3, -1));  // (2, -3, 0) - (1, 0, 1)
  EXPECT_EQ(Records()[0].TagMask->Value(), 16);
  // Without composition a single material answers for the whole contact, so its share is 1.
  EXPECT_FLOAT_EQ(Records()[0].CompositionValue, 1);
  EXPECT_EQ(triggered, 1);
}

TEST_F(Triggers, CompositionMakesOneRecordPerMaterialPresentAtThePoint) {
  auto& trigger = crate.AddComponent<ThudraCollisionTrigger3D>();
  trigger.SetUseMaterialComposition(true);
  Moving({0, -3, 0});
  // The floor stays inactive while the terrain is put together and is switched on once the layers,
  // weights and materials are in place, so that no component starts on half-filled data.
  floorObject.SetActive(false);
  auto& terrain = floorObject.AddComponent<engine::Terrain>();
  terrain.GetTerrainData().size = {10, 1, 10};
  terrain.GetTerrainData().terrainLayers = {"Grass", "Mud"};
  // Eight weights make a grid of 2 by 2 cells with two layers each. The first cell holds 0.6 grass
  // and 0.4 mud, the other three hold nothing. On a terrain 10 units wide a cell covers 5, so an
  // offset of 1 falls in the first cell and an offset of 9 in the last.
  terrain.GetTerrainData().SetAlphamaps(2, {0.6f, 0.4f, 0, 0, 0, 0, 0, 0});
  auto& ground = floorObject.AddComponent<ThudraTerrain>();
  ground.SetTerrain(&terrain);
  ThudraMaterial& grass = Material("Grass", 2);
  ThudraMaterial& mud = Material("Mud", 4);
  // The order has to match the terrain layers above, because a weight finds its material by
  // position: index 0 is grass, index 1 is mud.
  ground.TerrainMaterials() = {&grass, &mud};
  floorObject.SetActive(true);
  Vector3 corner = floorObject.transform().Position();

  engine::ComponentCallbacks::CollisionEnter(trigger, Hit({{corner + Vector3(1, 0, 1), {0, 1, 0}}}));
  ASSERT_EQ(Records().size(), 2u);
  EXPECT_EQ(Records()[0].TagMask->Value(), 2);
  EXPECT_NEAR(Records()[0].CompositionValue, 0.6f, 1e-6f);
  EXPECT_EQ(Records()[1].TagMask->Value(), 4);
  EXPECT_NEAR(Records()[1].CompositionValue, 0.4f, 1e-6f);

  // A weight of 0 means the material isn't present at the point, so it gets no record. The crate's
  // own material doesn't step in for the missing ones either.
  engine::ComponentCallbacks::CollisionEnter(trigger, Hit({{corner + Vector3(9, 0, 9), {0, 1, 0}}}));
  EXPECT_EQ(Records().size(), 2u);  // an unpainted cell: every entry is 0
}

// The tag on the floor sends its contacts down a separate path, where the material comes from a
// surface table and not from a physics object, a mapping or a terrain. The table here knows one
// surface, the common one, which leads to the material with tag mask 32.
class CustomSurfaces : public Triggers {
protected:
  CustomSurfaces() {
    floorObject.SetTag("CustomSurface");
    common.SetName("Common");
    table.SetCommonSurface(&common);
    table.SurfacesTags()[engine::Ref<SurfaceData>(&common)] = &planks;
  }
  // Declared before the table, so it is destroyed after it and outlives the reference the table
  // keeps as a key.
  SurfaceData common;
  ThudraMaterial& planks = Material("Planks", 32);
  SurfaceManager table;
};

TEST_F(CustomSurfaces, ACollisionMakesOneRecordFromTheSurfaceTableWithTheOwnLinearVelocity) {
  auto& trigger = crate.AddComponent<ThudraCollisionTrigger3D>();
  trigger.SetSurfaceManager(&table);
  trigger.SetHearableSound(&sound);
  // Multiple mode, composition and two contacts would each raise the number of records on the
  // ordinary path. They are set here to show that this path ignores them and makes one record per
  // collision.
  trigger.SetContactMode(ThudraTriggerContactMode::Multiple);
  trigger.SetUseMaterialComposition(true);
  int triggered = 0;
  trigger.OnTriggered.Subscribe([&](InteractionData, IThudraObject*) { ++triggered; });
  // The floor has no physic material, so at 0.05 the ordinary path would stop at the low-speed
  // gate, yet here the record is made. Its velocity leaves out the spin of 3 along x.
  Moving({0, -0.05f, 0}, {3, 0, 0});  // below the gate, with a spin
  engine::ComponentCallbacks::CollisionEnter(trigger, Hit({{{0, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}}}));
  std::vector<InteractionData> records = Records();
  ASSERT_EQ(records.size(), 1u);
  const InteractionData& r = records[0];
  EXPECT_EQ(r.Velocity, Vector3(0, -0.05f, 0));
  ASSERT_TRUE(r.TagMask);
  EXPECT_EQ(r.TagMask->Value(), 32);
  EXPECT_EQ(r.ThisObject.Get(), &crate);
  EXPECT_EQ(r.OtherObject.Get(), &floorObject);
  // This path hands its record to the manager without raising OnTriggered, so a subscriber doesn't
  // learn of contacts with custom surfaces. The hearable sound is invoked all the same.
  EXPECT_EQ(triggered, 0);
  EXPECT_EQ(sound.InvokeCount(), 1);

  // Without a surface table the contact is skipped with one error; still counted and heard.
  trigger.SetSurfaceManager(nullptr);
  engine::ComponentCallbacks::CollisionEnter(trigger, Hit());
  EXPECT_EQ(Records().size(), 1u);
  EXPECT_EQ(log_->Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "Thudra trigger Crate: a contact with a \"CustomSurface\""));
  EXPECT_EQ(sound.InvokeCount(), 2);
  EXPECT_EQ(manager->PhysicsInteractionsCounter(), 2);
}

// ---------------------------------------------------------------- slides and rolls

struct SlideRecords {
  std::vector<Vector3> slides, rolls;
};

class SlidesAndRolls : public Triggers {
protected:
  SlideRecords Stay(ThudraTriggerBase& trigger, const engine::Collision& hit) {
    // The results of earlier calls are still in the list, so the new ones are those from this
    // index on.
    std::size_t before = fake.made.size();
    engine::ComponentCallbacks::CollisionStay(trigger, hit);
    SlideRecords out;
    for (std::size_t i = before; i < fake.made.size(); ++i) {
      // Whatever isn't a slide is sorted under rolls, so a record of an unexpected type shows up
      // as a surplus roll and fails the count.
      const InteractionData& r = fake.made[i]->record;
      (r.InteractionType == InteractionData::InteractionTypeSlide ? out.slides : out.rolls).push_back(r.Velocity);
    }
    return out;
  }
};

TEST_F(SlidesAndRolls, TheRollFadesWithTheRelativeSpeedAndTheModesSwitchEachOff) {
  auto& trigger = crate.AddComponent<ThudraSlideAndRollTrigger3D>();
  GiveFloorAPhysicMaterial();
  // With a tangential speed of 2 along z this gives a combined speed of sqrt(21 + 4) = 5, the
  // middle of the fade.
  const float root21 = std::sqrt(21.0f);
  struct Case {
    const char* what;
    SlideMode slide;
    RollMode roll;
    Vector3 linear, tangential;
    std::size_t slides, rolls;
    Vector3 rollVelocity;
  };
  // The roll is the tangential velocity times 1 - speed / 10, where speed is the length of linear
  // plus tangential. Speed 5 gives 2 * 0.5 = 1. Speed 10 gives a factor of 0, and then no roll
  // record is made at all. For (1.6, 0, 1.2) the speed is 2, so 1.2 * 0.8 = 0.96.
  const Case cases[] = {
      {"speed 5: half the tangential velocity", SlideMode::Normal, RollMode::Normal, {root21, 0, 0}, {0, 0, 2}, 1, 1,
       {0, 0, 1}},
      {"speed 10: the slide alone", SlideMode::Normal, RollMode::Normal, {10, 0, 0}, {0, 0, 0}, 1, 0, {}},
      {"slides off; speed 2", SlideMode::None, RollMode::Normal, {1.6f, 0, 0}, {0, 0, 1.2f}, 0, 1, {0, 0, 0.96f}},
      {"both off", SlideMode::None, RollMode::None, {1, 0, 0}, {0, 0, 2}, 0, 0, {}},
  };
  int calls = 0;
  for (const Case& c : cases) {
    trigger.SetSlideMode(c.slide);
    trigger.SetRollMode(c.roll);
    Moving(c.linear, c.tangential);
    SlideRecords got = Stay(trigger, Hit());
    ++calls;
    ASSERT_EQ(got.slides.size(), c.slides) << c.what;
    ASSERT_EQ(got.rolls.size(), c.rolls) << c.what;
    // A slide carries the full sum of both velocities, without the fade.
    if (c.slides) {
      EXPECT_NEAR(got.slides[0].x, c.linear.x + c.tangential.x, 1e-5f) << c.what;
      EXPECT_NEAR(got.slides[0].z, c.linear.z + c.tangential.z, 1e-5f) << c.what;
    }
    if (c.rolls) {
      // The linear part of the motion is along x, so an x of 0 shows that it stays out of the
      // roll.
      EXPECT_NEAR(got.rolls[0].z, c.rollVelocity.z, 1e-5f) << c.what;
      EXPECT_NEAR(got.rolls[0].x, 0, 1e-5f) << c.what;
    }
    // No step runs between the cases, so the counter isn't reset and follows the number of calls.
    EXPECT_EQ(manager->PhysicsInteractionsCounter(), calls) << c.what;  // counted even when nothing comes
  }
}

TEST_F(SlidesAndRolls, TriggerVolumeStaysMakeSlidesOnlyWhateverTheModesSay) {
  auto& stay = crate.AddComponent<ThudraTriggerStay3D>();
  stay.SetSlideMode(SlideMode::None);
  stay.SetRollMode(RollMode::Normal);
  engine::GameObject& volume = Make("Mud", {0, 10, 0});
  auto& box = volume.AddComponent<engine::BoxCollider>();
  box.SetIsTrigger(true);
  Moving({0.05f, 0, 0}, {0, 0, 2});
  engine::ComponentCallbacks::TriggerStay(stay, box);  // no physic material and slow: the gate
  EXPECT_TRUE(Records().empty());
  // The modes read back as the opposite of what was set above. If the setters had held, the next
  // stay would make a roll from the tangential speed of 2 and no slide.
  EXPECT_EQ(stay.SlideMode(), SlideMode::Normal);
  EXPECT_EQ(stay.RollMode(), RollMode::None);
  Moving({2, 0, 0}, {0, 0, 2});
  engine::ComponentCallbacks::TriggerStay(stay, box);
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].InteractionType, InteractionData::InteractionTypeSlide);
  EXPECT_EQ(Records()[0].Point, crate.transform().Position());
  EXPECT_EQ(manager->PhysicsInteractionsCounter(), 2);
}

TEST_F(CustomSurfaces, ALastingContactWithACustomSurfaceSlidesAndRollsOnTheOwnVelocity) {
  auto& trigger = crate.AddComponent<ThudraSlideAndRollTrigger3D>();
  trigger.SetSurfaceManager(&table);
  Moving({0, 0, 0}, {0, 0, 2});  // at rest on it: no gate on this path
  std::size_t before = fake.made.size();
  engine::ComponentCallbacks::CollisionStay(trigger, Hit());
  ASSERT_EQ(fake.made.size(), before + 2);
  const InteractionData& slide = fake.made[before]->record;
  const InteractionData& roll = fake.made[before + 1]->record;
  EXPECT_EQ(slide.InteractionType, InteractionData::InteractionTypeSlide);
  EXPECT_EQ(slide.Velocity, Vector3(0));
  EXPECT_EQ(slide.TagMask->Value(), 32);
  EXPECT_EQ(roll.InteractionType, InteractionData::InteractionTypeRoll);
  // The fade reads the linear speed alone on this path. With the combined speed of 2, as for
  // ordinary contacts, the factor would be 0.8 and the roll 1.6. The slide is recorded too, even
  // though its velocity is zero.
  EXPECT_EQ(roll.Velocity, Vector3(0, 0, 2));  // factor 1 at rest
}

}  // namespace
}  // namespace game::collision_testing
