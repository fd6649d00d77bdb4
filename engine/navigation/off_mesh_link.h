#pragma once
// OffMeshLink: a one-way connection from the position of `startTransform` to the
// position of `endTransform`, owned by the object that carries it. The link is
// on while its object is active and the component enabled, off otherwise; its
// ends are read again each time it switches on. Both ends must lie within
// `radius` (horizontally) and a step height (vertically) of the baked mesh, in
// the same or neighbouring tiles.
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace engine {

class OffMeshLink : public Component {
public:
  Ref<Transform> startTransform;
  Ref<Transform> endTransform;
  float radius = 1.0f;  // how far from each end the mesh may lie
  std::string area = "Walkable";

  template <class V>
  void Fields(V& v) {
    v("startTransform", startTransform);
    v("endTransform", endTransform);
    v("radius", radius);
    v("area", area);
  }

  // On while the object is active and the component enabled.
  bool Activated() const { return IsActiveAndEnabled(); }
  // False when an end is missing (the navigation world logs it once).
  bool HasEnds() const { return startTransform && endTransform; }
  Vector3 StartPosition() const { return startTransform->Position(); }
  Vector3 EndPosition() const { return endTransform->Position(); }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace engine
