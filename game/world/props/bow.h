#pragma once
// Bow and Arrow. The bow carries one nocked arrow at _arrowPoint from its start
// while it has arrows. Taking the bow leaves it in the hands, marked available
// (its icon shown); nothing fires it yet. A use while it is available would
// loose the nocked arrow (Arrow.Shoot with _shootPower) and nock the next one.
// A loosed arrow flies on "Default", points along its velocity in the x-y plane
// and sticks (kinematic) in the first trigger volume on "Default" or
// "Projectile" it enters.
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/world/item.h"

namespace game {

class Arrow : public engine::Component {
public:
  bool IsFree = false;

  void Shoot(float force);

  template <class V>
  void Fields(V& v) {
    v("_arrowHead", _arrowHead);
  }

protected:
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

private:
  engine::Rigidbody* Body();

  engine::Ref<engine::Transform> _arrowHead;
  engine::Ref<engine::Rigidbody> _rb;
};

class Bow : public Item {
public:
  bool IsArrowsEmpty() const { return _currentArrowCount <= 0; }
  Arrow* CurrentArrow() const { return _currentArrow.Get(); }

  template <class V>
  void Fields(V& v) {
    Item::Fields(v);
    v("_startArrowCount", _startArrowCount);
    v("_arrowPoint", _arrowPoint);
    v("_arrowObject", _arrowObject);
    v("_shootPower", _shootPower);
  }

protected:
  void Start() override;
  void OnInteract() override;

private:
  void PlaceArrow();

  int _startArrowCount = 3;
  engine::Ref<engine::Transform> _arrowPoint;
  engine::TemplateRef<Arrow> _arrowObject;
  float _shootPower = 100;
  engine::Ref<Arrow> _currentArrow;
  int _currentArrowCount = 0;
};

}  // namespace game
