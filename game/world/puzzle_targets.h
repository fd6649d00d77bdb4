#pragma once
// The puzzle targets the item kinds apply themselves to, each in its own header
// under targets/. The wall hole is in interactions/wall_hole.h.
#include "game/world/targets/broken_bike.h"
#include "game/world/targets/cat.h"
#include "game/world/targets/lake.h"
#include "game/world/targets/one_shot_targets.h"
#include "game/world/targets/toy_car.h"
