#pragma once
// DefaultLink: the link component of a plain passage. StartMove runs a
// DefaultMove from the start point to the end point; the rest is TraversalLink's.
#include <memory>

#include "engine/async/task.h"
#include "game/antagonist/default_move.h"
#include "game/antagonist/traversal_link.h"

namespace game {

class DefaultLink : public TraversalLink<DefaultMove> {
public:
  engine::Task<> StartMove(std::shared_ptr<DefaultMove> move);

  LinkType Type() const override { return LinkType::Default; }

  template <class V>
  void Fields(V& v) {
    PointFields(v);
    v("_setPoseDuration", _setPoseDuration);
  }
};

}  // namespace game
