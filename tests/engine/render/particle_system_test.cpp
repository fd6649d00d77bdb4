/*
 * Particle systems are driven through whole engine frames of 0.1 s, and their state is checked
 * between the runs. A system emits for its duration, or without end when looping, and stays alive
 * until its last particles have lived out their lifetime. Further tests follow stop, clear and
 * play through a chain of children, time that is paused or unscaled, and activation. The last one
 * hands collision events to a system directly and checks who hears of them and what can be read
 * back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/runtime/engine.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::render_testing {
namespace {

class ParticleSystemTest : public RenderTest {
protected:
  // Adding the component to an active object already starts it, so the duration, loop and lifetime
  // are set on a system that is playing. Setting the parent first means the system starts in its
  // final place in the hierarchy.
  ParticleSystem& System(const std::string& name, float duration, bool loop, float lifetime = 0,
                         Transform* parent = nullptr) {
    GameObject& go = Make(name);
    if (parent) go.transform().SetParent(parent);
    ParticleSystem& p = go.AddComponent<ParticleSystem>();
    p.SetDuration(duration);
    p.SetLoop(loop);
    p.SetStartLifetime(lifetime);
    return p;
  }
  // Frames of 0.1 s.
  void Run(int frames) { engine_->RunFrames(frames, 0.1); }
};

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsBeingAliveAfterItsDurationAndLifetime) {
  struct Case {
    float duration, lifetime;
    int aliveFrames;  // frames of 0.1 s after which it is still alive
  };
  // The end is duration plus lifetime. 0.45 s is still running after 4 frames (0.4 s) and over
  // after 5. With a lifetime of 0.2 s the end is 0.65 s, so it lives through 6 frames and is gone
  // after 7.
  for (const Case& c : {Case{0.45f, 0, 4}, Case{0.45f, 0.2f, 6}}) {
    SCOPED_TRACE(c.lifetime);
    ParticleSystem& p = System("Burst", c.duration, false, c.lifetime);
    EXPECT_TRUE(p.IsPlaying());  // played on awake
    Run(c.aliveFrames);
    EXPECT_TRUE(p.IsAlive());
    Run(1);
    EXPECT_FALSE(p.IsAlive());
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_TRUE(p.IsStopped());
    Destroy(p.gameObject());
    Run(1);
  }
}

TEST_F(ParticleSystemTest, ALoopingSystemLivesUntilStopped) {
  ParticleSystem& p = System("Smoke", 0.5f, true, 0.25f);
  // Two seconds are four rounds of 0.5 s. Time starts again with each round, so it stays below the
  // duration.
  Run(20);
  EXPECT_TRUE(p.IsAlive());
  EXPECT_TRUE(p.IsEmitting());
  EXPECT_LT(p.Time(), 0.5f);
  p.Stop();
  EXPECT_FALSE(p.IsEmitting());
  EXPECT_TRUE(p.IsAlive());  // its last particles finish
  // 0.3 s is longer than the 0.25 s lifetime, so the last particles are gone.
  Run(3);
  EXPECT_FALSE(p.IsAlive());
}

TEST_F(ParticleSystemTest, StopClearAndPlayWithAndWithoutChildren) {
  ParticleSystem& parent = System("Group", 1, true, 1);
  ParticleSystem& child = System("Sparks", 1, true, 1, &parent.transform());
  ParticleSystem& grandchild = System("Dust", 1, true, 1, &child.transform());

  // False leaves the children out, both here and in IsAlive below. Without an argument both cover
  // the whole subtree, which is why the parent can be dead alone and alive as a group.
  parent.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(parent.IsAlive(false));
  EXPECT_TRUE(parent.IsAlive());  // its children still emit
  EXPECT_TRUE(child.IsEmitting());

  parent.Stop();
  EXPECT_FALSE(child.IsEmitting());
  EXPECT_FALSE(grandchild.IsEmitting());
  // Stop ends emission only. No frame has run since, so particles with a lifetime of 1 s are still
  // there until Clear removes them.
  EXPECT_TRUE(grandchild.IsAlive());
  parent.Clear();
  EXPECT_FALSE(parent.IsAlive());

  // An inactive child is left out.
  child.gameObject().SetActive(false);
  parent.Play();
  EXPECT_TRUE(parent.IsEmitting());
  EXPECT_FALSE(child.IsEmitting());
  child.gameObject().SetActive(true);
  EXPECT_TRUE(child.IsEmitting());  // plays on awake
  parent.Play(false);
  // Play(false) does not reach children, so the grandchild was already alive before it.
  EXPECT_TRUE(grandchild.IsAlive());
}

TEST_F(ParticleSystemTest, TimeHoldsWhilePausedOrTheGameIsPaused) {
  ParticleSystem& scaled = System("Scaled", 0.3f, false);
  ParticleSystem& unscaled = System("Unscaled", 0.3f, false);
  unscaled.SetUseUnscaledTime(true);
  ParticleSystem& paused = System("Paused", 0.3f, false);
  paused.Pause();
  EXPECT_TRUE(paused.IsPaused());
  // Five frames of 0.5 s outlast the 0.3 s duration, but at scale 0 only the system on unscaled
  // time moves forward.
  engine_->SetTimeScale(0);
  Run(5);
  EXPECT_TRUE(scaled.IsAlive());
  EXPECT_FALSE(unscaled.IsAlive());
  engine_->SetTimeScale(1);
  Run(5);
  EXPECT_FALSE(scaled.IsAlive());
  // Normal time ran for another 0.5 s, and the paused system used none of it. It ends only after
  // Play resumes it.
  EXPECT_TRUE(paused.IsAlive());
  paused.Play();
  Run(5);
  EXPECT_FALSE(paused.IsAlive());
}

TEST_F(ParticleSystemTest, DeactivationClearsAndActivationPlaysOnAwake) {
  ParticleSystem& p = System("Group", 1, true, 2);
  ParticleSystem& quiet = System("Quiet", 1, true, 2);
  // Too late for the awake that came with adding the component; it counts from the next activation
  // on.
  quiet.SetPlayOnAwake(false);
  quiet.Stop();  // played when it was added; stop it for good
  p.gameObject().SetActive(false);
  EXPECT_FALSE(p.IsAlive());
  Run(2);
  p.gameObject().SetActive(true);
  EXPECT_TRUE(p.IsEmitting());
  // Activation starts the system over from 0 and does not continue from where it was.
  EXPECT_FLOAT_EQ(p.Time(), 0);
  quiet.gameObject().SetActive(false);
  quiet.gameObject().SetActive(true);
  EXPECT_FALSE(quiet.IsAlive());
}

// Stands for the collider a particle hits, and records the hits both sides hear.
class HitLog : public Component {
public:
  std::vector<std::string>* log = nullptr;

protected:
  // Writes "<own name> <- <other name>", so one hit heard on both sides gives two lines with the
  // names swapped. The log pointer must be set before a hit arrives.
  void OnParticleCollision(GameObject& other) override {
    log->push_back(gameObject().Name() + " <- " + other.Name());
  }
};

TEST_F(ParticleSystemTest, CollisionEventsReachBothSidesOncePerHitObjectAndStayReadable) {
  std::vector<std::string> log;
  ParticleSystem& sparks = System("Sparks", 1, true);
  sparks.gameObject().AddComponent<HitLog>().log = &log;
  GameObject& wall = Make("Wall");
  GameObject& floor = Make("Floor");
  auto& wallCollider = wall.AddComponent<HitLog>();
  wallCollider.log = &log;
  auto& floorCollider = floor.AddComponent<HitLog>();
  floorCollider.log = &log;
  floorCollider.SetEnabled(false);  // a disabled component hears it too
  GameObject& off = Make("Off");
  auto& offCollider = off.AddComponent<HitLog>();
  off.SetActive(false);

  // Each event holds the point, the normal, the velocity and the collider that was hit. The wall
  // is hit twice, with the floor in between.
  std::vector<ParticleCollisionEvent> events = {
      {{1, 0, 0}, {-1, 0, 0}, {5, 0, 0}, &wallCollider},
      {{0, 0, 0}, {0, 1, 0}, {0, -3, 0}, &floorCollider},
      {{1, 1, 0}, {-1, 0, 0}, {4, 1, 0}, &wallCollider},
      {{2, 2, 2}, {0, 1, 0}, {0, -1, 0}, &offCollider},  // an inactive object is not hit
  };
  sparks.SendCollisionEvents(events);
  // The messages go out once per object, in order of its first hit, with the system's side first.
  // The wall's second hit adds no lines, and the inactive object adds none.
  EXPECT_EQ(log, (std::vector<std::string>{"Sparks <- Wall", "Wall <- Sparks", "Sparks <- Floor",
                                           "Floor <- Sparks"}));
  std::vector<ParticleCollisionEvent> read(8);
  // Every hit on the wall can be read, not just the one that was announced. The vector of 8 is cut
  // to the 2 events found, in the order they were sent.
  ASSERT_EQ(sparks.GetCollisionEvents(wall, read), 2);
  EXPECT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].intersection, Vector3(1, 1, 0));
  EXPECT_EQ(read[1].velocity, Vector3(4, 1, 0));
  EXPECT_EQ(sparks.GetCollisionEvents(floor, read), 1);
  EXPECT_EQ(read[0].normal, Vector3(0, 1, 0));
  EXPECT_EQ(sparks.GetCollisionEvents(off, read), 0);

  // A stopped object has no particles to hit anything; the last report is replaced.
  log.clear();
  sparks.gameObject().SetActive(false);
  // Sending to an inactive system notifies nobody and also discards the earlier events, so the
  // wall now reads 0.
  sparks.SendCollisionEvents(events);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(sparks.GetCollisionEvents(wall, read), 0);
}

}  // namespace
}  // namespace engine::render_testing
