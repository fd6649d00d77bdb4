#pragma once
// Ladders: a Ladder trigger volume starts climbing for a body that carries an
// IClimbing component and stops it when the body leaves, handing over the
// ladder's frame (ClimbingData). CharacterClimbing also tracks the
// "ClimbingPeak" volumes the body is inside, where the climb turns into a walk
// onto the top.
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/surface_data.h"

namespace game {

// A ladder's frame: differences of its marker positions, not normalised.
class ClimbingData {
public:
  ClimbingData(const engine::Vector3& normal, const engine::Vector3& forward, const engine::Vector3& up,
               SurfaceData* surface)
      : Normal(normal), Forward(forward), Up(up), _surface(surface) {}

  engine::Vector3 Normal;
  engine::Vector3 Forward;
  engine::Vector3 Up;

  // A random step sound of the ladder's surface; false without one.
  bool TryGetRandomStepSound(engine::AudioClip*& clip) const;
  // How the data prints in log lines.
  static constexpr const char* kLogName = "ClimbingData";

private:
  engine::Ref<SurfaceData> _surface;
};

class IClimbing {
public:
  virtual ~IClimbing() = default;
  virtual engine::Event<>& OnClimbingStart() = 0;
  virtual engine::Event<>& OnClimbingStop() = 0;
  // The current ladder's frame, or null.
  virtual const game::ClimbingData* ClimbingData() const = 0;
  virtual bool IsClimbing() const = 0;
  virtual bool IsClimbingPeak() const = 0;
  virtual void StartClimb(const game::ClimbingData& data) = 0;
  virtual void StopClimb() = 0;
};

class CharacterClimbing : public engine::Component, public IClimbing {
public:
  using Interfaces = engine::di::Interfaces<IClimbing>;

  engine::Event<>& OnClimbingStart() override { return _onClimbingStart; }
  engine::Event<>& OnClimbingStop() override { return _onClimbingStop; }
  const game::ClimbingData* ClimbingData() const override { return _climbingData ? &*_climbingData : nullptr; }
  bool IsClimbing() const override { return _isClimbing; }
  bool IsClimbingPeak() const override { return _isClimbingPeak; }
  void StartClimb(const game::ClimbingData& data) override;
  void StopClimb() override;

  template <class V>
  void Fields(V&) {}

protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

private:
  static bool IsPeak(const engine::Collider& other);
  // Drops the volumes whose objects are gone (they never send an exit).
  void ForgetGonePeaks();

  engine::Event<> _onClimbingStart, _onClimbingStop;
  std::vector<engine::Ref<engine::GameObject>> _peaks;
  std::optional<game::ClimbingData> _climbingData;
  bool _isClimbing = false;
  bool _isClimbingPeak = false;
};

class Ladder : public engine::Component {
public:
  // The frame a climber entering now receives.
  game::ClimbingData MakeClimbingData() const;

  template <class V>
  void Fields(V& v) {
    v("_zeroPoint", _zeroPoint);
    v("_normal", _normal);
    v("_forward", _forward);
    v("_up", _up);
    v("_surfaceData", _surfaceData);
  }

protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

private:
  engine::Ref<engine::Transform> _zeroPoint, _normal, _forward, _up;
  engine::Ref<SurfaceData> _surfaceData;
};

}  // namespace game
