#pragma once
// The puzzle targets the item kinds apply themselves to, as far as the items
// need them: the types their TryApplyTo overloads take. Stand-ins until the
// targets are built: they do not run the dispatch themselves. The wall hole is
// in interactions/wall_hole.h.
#include "engine/scene/component.h"

namespace game {

class RoofNails : public engine::Component {};
class BrokenBike : public engine::Component {};
class Cat : public engine::Component {};
class RopeFastening : public engine::Component {};
class SawmillGenerator : public engine::Component {};
class SchoolGridFence : public engine::Component {};
class ToyCar : public engine::Component {};
class Lake : public engine::Component {};

}  // namespace game
