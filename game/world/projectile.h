#pragma once
// Projectile: the body that carries the player jumping off the swing. Every
// collision that begins on its body raises OnHit.
#include "engine/core/event.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class Projectile : public engine::Component {
public:
  engine::Event<> OnHit;

  engine::Rigidbody* Body() const { return _body.Get(); }

  template <class V>
  void Fields(V& v) {
    v("_body", _body);
  }

protected:
  void OnCollisionEnter(const engine::Collision&) override { OnHit.Raise(); }

private:
  engine::Ref<engine::Rigidbody> _body;
};

}  // namespace game
