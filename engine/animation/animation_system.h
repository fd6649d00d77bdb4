#pragma once
// AnimationSystem: frame step 6 of the loop. It advances, in this order, the
// timeline directors, the animators and the legacy clips that are enabled, each
// group in the order its members were enabled; animators in physics mode
// advance in the fixed step instead. Members join when they are enabled and
// leave when they are disabled or destroyed; one that joins while its own group
// is being advanced waits for the next frame.
#include <cstddef>
#include <vector>

#include "engine/core/clock.h"
#include "engine/runtime/engine_system.h"

namespace engine {

class Engine;

// Something the animation step advances.
class FrameAnimated {
public:
  enum class Group { Directors = 0, Animators = 1, Legacy = 2 };

  FrameAnimated() = default;
  FrameAnimated(const FrameAnimated&) = delete;
  FrameAnimated& operator=(const FrameAnimated&) = delete;
  virtual ~FrameAnimated();

  // Frame step 6, with the clock of the frame.
  virtual void AnimationStep(const Clock& clock) = 0;
  // Once per fixed step, after the physics step of the systems created before this one.
  virtual void AnimationFixedStep(double /*dt*/) {}

protected:
  // Joins or leaves the running engine's animation step (nothing without an engine).
  void JoinAnimationStep(Group group);
  void LeaveAnimationStep();

private:
  friend class AnimationSystem;
  class AnimationSystem* system_ = nullptr;
  Group group_ = Group::Animators;
  std::size_t slot_ = 0;
};

class AnimationSystem final : public EngineSystem {
public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}
  ~AnimationSystem() override;

  void Animation() override;
  void FixedStep(double dt) override;

  std::size_t Count(FrameAnimated::Group group) const;

private:
  friend class FrameAnimated;
  static constexpr std::size_t kGroups = 3;
  void Add(FrameAnimated& member, FrameAnimated::Group group);
  void Remove(FrameAnimated& member);
  template <class F>
  void RunGroup(std::size_t group, F&& step);
  void Compact(std::size_t group);

  Engine& engine_;
  std::vector<FrameAnimated*> members_[kGroups];
  bool holes_[kGroups] = {false, false, false};
};

}  // namespace engine
