/*
 * Gives events a common shape of sender plus read-only arguments, and supplies one argument
 * record, a list of string ids built from a braced list or a vector.
 */
#pragma once
// An event raised with its sender and arguments.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace game {

template <class TSender, class TArgs>
using CustomEventHandler = engine::Event<TSender&, const TArgs&>;

struct TrackChangedEventAgs {
  std::vector<std::string> Ids;
  TrackChangedEventAgs() = default;
  TrackChangedEventAgs(std::initializer_list<std::string> ids) : Ids(ids) {}
  explicit TrackChangedEventAgs(std::vector<std::string> ids) : Ids(std::move(ids)) {}
};

}  // namespace game
