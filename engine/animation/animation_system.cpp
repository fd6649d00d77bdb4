/*
 * Steps registered objects group by group through raw pointers it does not own. Joining appends a
 * pointer and records its slot; leaving only blanks that slot, and the next pass over the group
 * closes the gaps before it starts. Slots therefore stay fixed while a pass runs, so a callback
 * can join or leave members in the middle of it.
 */
#include "engine/animation/animation_system.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace engine {

FrameAnimated::~FrameAnimated() { LeaveAnimationStep(); }

void FrameAnimated::JoinAnimationStep(Group group) {
  if (system_) return;
  if (Engine* engine = Engine::Current()) engine->System<AnimationSystem>().Add(*this, group);
}

void FrameAnimated::LeaveAnimationStep() {
  if (system_) system_->Remove(*this);
}

AnimationSystem::~AnimationSystem() {
  // Members can outlive the system; clearing their back pointer keeps a later LeaveAnimationStep
  // from calling Remove on a dead object.
  for (auto& group : members_)
    for (FrameAnimated* member : group)
      if (member) member->system_ = nullptr;
}

void AnimationSystem::Add(FrameAnimated& member, FrameAnimated::Group group) {
  auto g = static_cast<std::size_t>(group);
  member.system_ = this;
  member.group_ = group;
  member.slot_ = members_[g].size();
  members_[g].push_back(&member);
}

void AnimationSystem::Remove(FrameAnimated& member) {
  auto g = static_cast<std::size_t>(member.group_);
  members_[g][member.slot_] = nullptr;
  holes_[g] = true;
  member.system_ = nullptr;
}

void AnimationSystem::Compact(std::size_t group) {
  auto& list = members_[group];
  std::size_t kept = 0;
  for (FrameAnimated* member : list) {
    // With [A, null, C], C moves to slot 1 and the list shrinks to 2, in the same order.
    if (!member) continue;
    member->slot_ = kept;
    list[kept++] = member;
  }
  list.resize(kept);
  holes_[group] = false;
}

template <class F>
void AnimationSystem::RunGroup(std::size_t group, F&& step) {
  if (holes_[group]) Compact(group);
  // Members that join during the pass wait for the next one; those that leave are skipped.
  const std::size_t count = members_[group].size();
  for (std::size_t i = 0; i < count; ++i) {
    // Indexed through members_ on each turn, since a step that adds a member may reallocate the
    // vector.
    FrameAnimated* member = members_[group][i];
    if (!member) continue;
    try {
      step(*member);
    } catch (const std::exception& e) {
      Log::Error("Exception in the animation step: {0}", e.what());
    }
  }
}

void AnimationSystem::Animation() {
  const Clock& clock = engine_.GetClock();
  for (std::size_t g = 0; g < kGroups; ++g) RunGroup(g, [&](FrameAnimated& m) { m.AnimationStep(clock); });
}

void AnimationSystem::FixedStep(double dt) {
  RunGroup(static_cast<std::size_t>(FrameAnimated::Group::Animators), [&](FrameAnimated& m) { m.AnimationFixedStep(dt); });
}

std::size_t AnimationSystem::Count(FrameAnimated::Group group) const {
  std::size_t n = 0;
  for (FrameAnimated* member : members_[static_cast<std::size_t>(group)]) n += member != nullptr;
  return n;
}

}  // namespace engine
