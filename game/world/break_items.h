#pragma once
// Breakables: a thrown breakable that hits something is replaced by a set of
// flying fragments.
//   BreakingParts: a fragments template's root; it remembers each fragment's
//     local pose when created. ShowBreak pushes every fragment up and to
//     alternating sides; ResetParts puts them back and clears their motion.
//   BreakingPartsData: the fragments template and how many sets a kind keeps.
//   BreakItems: the sets by kind, oldest first. A break takes a new set until
//     the kind has max(PoolSize, 1), then reuses the oldest (reset).
//   BreakThrowable: beside a throwable; its throw's first hit breaks it (the
//     item is deactivated, not destroyed).
#include <deque>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ordered_map.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"

namespace game {

class ThrowableItem;

struct Coordinats {
  engine::Vector3 Position{0, 0, 0};
  engine::Quaternion Rotation{1, 0, 0, 0};
};

class BreakingParts : public engine::Component {
public:
  // Each fragment gets _force × forceMult × (up ± r1 right ± r2 forward), the
  // sign alternating from minus on the first; r1 and r2 drawn once in [-1, 1].
  void ShowBreak(float forceMult);
  void ResetParts();

  template <class V>
  void Fields(V& v) {
    v("_rigidbodies", _rigidbodies);
    v("_force", _force);
  }

protected:
  void Awake() override;

private:
  std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
  float _force = 100;
  std::vector<Coordinats> _posAndRots;
};

class BreakingPartsData : public engine::Asset {
public:
  const engine::TemplateRef<BreakingParts>& GetBreakingParts() const { return _breakingParts; }
  int PoolSize() const { return _poolSize; }

  template <class V>
  void Fields(V& v) {
    v("_breakingParts", _breakingParts);
    v("_poolSize", _poolSize);
  }

private:
  engine::TemplateRef<BreakingParts> _breakingParts;
  int _poolSize = 1;
};

class BreakItems {
public:
  // A set placed at the breakable's world pose, then ShowBreak(1).
  void BreakItem(engine::Transform& breakableTransform, BreakingPartsData& data);
  BreakingParts& GetBreakingParts(BreakingPartsData& data);
  std::deque<engine::Ref<BreakingParts>>& GetBreakingPartsQueue(BreakingPartsData& data);
  // The oldest live set, moved to the back and reset; none when the queue has no live set.
  BreakingParts* GetFromPull(std::deque<engine::Ref<BreakingParts>>& queue);

private:
  engine::OrderedMap<const BreakingPartsData*, std::deque<engine::Ref<BreakingParts>>> _breakables;
};

class BreakThrowable : public engine::Component {
public:
  void Construct(BreakItems& breakItems) { _breakItems = &breakItems; }
  void Break();

  template <class V>
  void Fields(V& v) {
    v("_throwableItem", _throwableItem);
    v("_breakableParts", _breakableParts);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<ThrowableItem> _throwableItem;
  engine::Ref<BreakingPartsData> _breakableParts;

public:
  BreakingPartsData* Parts() const { return _breakableParts.Get(); }

private:
  BreakItems* _breakItems = nullptr;
  engine::EventToken _token;
  bool _subscribed = false;
};

}  // namespace game
