#pragma once
// AgentGrab: the antagonist's hand grab of the catch cut-scenes. Grab remembers
// the object and where it hangs; while a point is to be followed, the rig's grab
// point takes that point's pose every frame; the catch animation's OnGrab event
// puts the object in the right hand, and ReturnGrabbedObject hangs it back as it
// was. One object at a time: a new Grab forgets the last without returning it.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace game {

class AgentGrab : public engine::Component {
public:
  void Grab(engine::Transform& grabbing, engine::Transform& target);
  void ReturnGrabbedObject();
  // The catch animation's grab event.
  void OnGrab();

  engine::Transform* CurrentGrabbing() const { return _currentGrabbing.Get(); }

  template <class V>
  void Fields(V& v) {
    v("_rightHand", _rightHand);
    v("_grabPoint", _grabPoint);
  }

protected:
  void Update() override;

private:
  engine::Ref<engine::Transform> _rightHand;
  engine::Ref<engine::Transform> _grabPoint;
  engine::Ref<engine::Transform> _currentGrabbing;
  engine::Ref<engine::Transform> _currentGrabbingTarget;
  engine::Ref<engine::Transform> _startParent;
  engine::Vector3 _startPosition{0, 0, 0};
  engine::Quaternion _startRotation{1, 0, 0, 0};
};

}  // namespace game
