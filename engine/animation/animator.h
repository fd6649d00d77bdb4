#pragma once
// Animator: runs an AnimatorController's layered state machines on a game object.
// Headless, there are no bones: what it keeps exact is the state on each layer,
// its normalised time, the transitions and cross-fades, the animation events and
// the IK pass.
//
// Each update (frame step 6 with the scaled delta in Normal mode, the unscaled
// delta in UnscaledTime mode, the fixed step in AnimatePhysics mode, or a manual
// Update(dt)) does, per layer: advance the current state (and, in a transition,
// the next one) by dt × Speed() × the state's speed; collect the events passed;
// finish a transition whose time is up, or else start the first transition whose
// conditions hold (any-state transitions first, then the state's own), consuming
// the triggers it tested. Then the events are sent, in order, to every component
// of the object that registered a method of that name (TypeRegistry::Method), and
// layers with an IK pass call OnAnimatorIK(layer) on the object's enabled components.
//
// Disabling the component pauses it. Deactivating its object and activating it
// again restarts it (Rebind: default states at time 0, parameters at their defaults).
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/log_once.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };
ENGINE_ENUM(AnimatorUpdateMode, Normal, AnimatePhysics, UnscaledTime)

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
ENGINE_ENUM(AvatarIKGoal, LeftFoot, RightFoot, LeftHand, RightHand)

struct AnimatorStateInfo {
  bool valid = false;  // false: no state (no controller, an empty layer, no next state)
  std::string fullPathName;
  std::string shortName;
  float normalizedTime = 0;  // keeps growing past 1: the integer part counts the loops
  float length = 0;          // seconds to play the state once at its current speed
  float speed = 0;           // the state's speed times its speed parameter
  bool loop = false;

  // Matches the full path ("Layer.Sub.State"), the path inside the layer or the short name.
  bool IsName(std::string_view name) const;
};

class Animator final : public Component, public FrameAnimated {
public:
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  template <class V>
  void Fields(V& v) {
    v("_controller", controllerField_);
    v("_updateMode", updateMode_);
    v("_applyRootMotion", applyRootMotion_);
  }

  // ---- controller
  AnimatorController* RuntimeAnimatorController() const { return controller_; }
  // Swaps the controller (built if it was not) and rebinds.
  void SetRuntimeAnimatorController(AnimatorController* controller);
  // Default states at time 0 on every layer, parameters at their defaults, IK goals cleared.
  void Rebind();

  // ---- parameters (an unknown name or a wrong type logs one warning per name)
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;  // triggers too
  bool HasParameter(std::string_view name) const;

  // ---- states. `layer` -1 looks for the state on every layer in order.
  // Play: jumps to the state. With kKeepTime (the default) a state that is already
  // current goes on where it is and another starts at 0; otherwise it starts at
  // `normalizedTime`. A transition running on that layer is dropped.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
  // Starts a transition to the state over `seconds` (or `normalizedDuration` lengths
  // of the current state), entering it at `normalizedOffset`.
  void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float normalizedOffset = 0);
  void CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedOffset = 0);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  bool HasState(int layer, std::string_view state) const;

  // ---- layers
  int LayerCount() const { return static_cast<int>(layers_.size()); }
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view name) const;  // -1 when none
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);  // clamped to 0..1; the first layer stays at 1

  // ---- time
  // Advances by `deltaTime` seconds now, whether or not the component is enabled.
  void Advance(float deltaTime);
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  AnimatorUpdateMode UpdateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  bool ApplyRootMotion() const { return applyRootMotion_; }
  void SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }

  // ---- inverse kinematics. Goal weights go back to 0 before each IK pass, so
  // OnAnimatorIK sets them every update; positions and rotations are kept.
  void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
  void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  Vector3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
  Quaternion GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
  float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
  float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }

  // ---- timeline control: while driven, the animator's own updates stop and a
  // director places its state with Sample.
  void SetDriven(bool driven) { driven_ = driven; }
  bool IsDriven() const { return driven_; }
  // Puts `state` of `layer` at `normalizedTime`; with `fireEvents`, the events between
  // the previous time and the new one are sent (forward only). Runs the IK pass.
  void Sample(int layer, int state, double normalizedTime, bool fireEvents);

  void AnimationStep(const Clock& clock) override;
  void AnimationFixedStep(double dt) override;

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  struct Playback {
    int state = -1;
    double time = 0;     // normalised
    bool fresh = true;   // events at the start time still to be sent
  };
  struct LayerState {
    Playback current;
    Playback next;
    bool transitioning = false;
    double elapsed = 0;   // seconds into the transition
    double duration = 0;  // seconds
    float weight = 1;
  };
  struct Parameter {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct IKGoalState {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    float positionWeight = 0;
    float rotationWeight = 0;
  };
  // Copied out of the controller: handlers may swap or rebuild it while events are sent.
  struct PendingEvent {
    std::string function;
    MethodArgument argument;
  };

  void Step(double dt);
  void RunIKPass();
  // Advances one playback, collecting the events it passes.
  void Advance(Playback& p, double dt, std::vector<PendingEvent>& events) const;
  void CollectEvents(const ControllerState& s, double from, double to, bool inclusive, std::vector<PendingEvent>& out) const;
  bool TryTransitions(LayerState& layer, const std::vector<ControllerTransition>& transitions, double from, double to,
                      bool inclusive, bool anyState);
  bool ConditionsHold(const ControllerTransition& t) const;
  bool ExitTimeReached(const ControllerTransition& t, const ControllerState& s, double from, double to, bool inclusive) const;
  void StartTransition(LayerState& layer, int target, double seconds, float offset);
  void SendEvents(const std::vector<PendingEvent>& events);
  double StateSpeed(const ControllerState& s) const;
  double EffectiveLength(const ControllerState& s) const;
  AnimatorStateInfo Info(const Playback& p) const;
  // The layer and state a Play names; false (with a warning) when none.
  bool ResolveState(std::string_view state, int layer, const char* call, int& outLayer, int& outState) const;
  // -1 (with one warning per name) when the parameter is missing or of another type.
  int ParameterIndex(std::string_view name, AnimatorControllerParameterType type, const char* call) const;
  const IKGoalState& Goal(AvatarIKGoal goal) const;
  IKGoalState& Goal(AvatarIKGoal goal);

  Ref<AnimatorController> controllerField_;
  AnimatorController* controller_ = nullptr;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  bool applyRootMotion_ = false;
  float speed_ = 1;
  bool driven_ = false;
  bool restartOnEnable_ = false;
  std::vector<LayerState> layers_;
  std::vector<Parameter> parameters_;
  IKGoalState goals_[4];
  mutable LogOnce logOnce_;
};

}  // namespace engine
