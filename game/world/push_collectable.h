#pragma once
// PushCollectable: a collectable that first has to be knocked down. Until a
// thrown item hits its projectile trigger a static mock-up stands in its place;
// the first hit (once only, not saved) hides the mock-up, shows the real
// collectable and pushes its body toward the push point with `_force`.
#include "engine/core/event.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/base/contracts/projectile_hits.h"
#include "game/world/collectable_item.h"

namespace game {

class PushCollectable : public engine::Component {
public:
  void TouchTrigger(IThrowable& item);
  void Push();

  template <class V>
  void Fields(V& v) {
    v("_mockup", _mockup);
    v("_body", _body);
    v("_original", _original);
    v("_trigger", _trigger);
    v("_pushPoint", _pushPoint);
    v("_force", _force);
    v("_pushed", _pushed);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<engine::GameObject> _mockup;
  engine::Ref<engine::Rigidbody> _body;
  engine::Ref<CollectableItem> _original;
  engine::Ref<IProjectileTrigger> _trigger;
  engine::Ref<engine::Transform> _pushPoint;
  float _force = 0;
  bool _pushed = false;
  engine::EventToken _token{};
};

}  // namespace game
