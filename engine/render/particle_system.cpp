#include "engine/render/particle_system.h"

#include <cmath>

#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"

namespace engine {

ParticleSystem::~ParticleSystem() { RenderSystem::Leave(*this); }

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& call) {
  call(*this);
  if (!withChildren) return;
  for (Transform* child : transform().Children())
    for (ParticleSystem* p : child->gameObject().GetComponentsInChildren<ParticleSystem>()) call(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    if (!p.emitting_ && !p.paused_) {
      p.time_ = 0;
      p.emitting_ = true;
    }
    p.playing_ = true;
    p.paused_ = false;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    if (p.playing_ || p.IsAlive(false)) p.paused_ = true;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem& p) {
    if (p.emitting_) p.particlesLeft_ = p.startLifetime_;
    p.emitting_ = false;
    p.playing_ = false;
    p.paused_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.particlesLeft_ = 0;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) { p.particlesLeft_ = 0; });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (emitting_ || particlesLeft_ > 0) return true;
  if (!withChildren) return false;
  for (Transform* child : transform().Children())
    for (ParticleSystem* p : child->gameObject().GetComponentsInChildren<ParticleSystem>())
      if (p->IsAlive(false)) return true;
  return false;
}

void ParticleSystem::Advance(float seconds) {
  if (paused_ || !(seconds > 0)) return;
  if (emitting_) {
    time_ += seconds;
    if (!loop_ && time_ >= duration_) {
      // The emission ended part of the way through this step.
      particlesLeft_ = startLifetime_ - (time_ - duration_);
      time_ = duration_;
      emitting_ = false;
    } else if (loop_ && duration_ > 0) {
      time_ = std::fmod(time_, duration_);
    }
  } else {
    particlesLeft_ -= seconds;
  }
  if (!emitting_ && particlesLeft_ <= 0) {
    particlesLeft_ = 0;
    playing_ = false;
  }
}

void ParticleSystem::OnEnable() {
  RenderSystem::Enter(*this);
  if (playOnAwake_) Play(false);
}

void ParticleSystem::OnDisable() {
  Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  RenderSystem::Leave(*this);
}

}  // namespace engine
