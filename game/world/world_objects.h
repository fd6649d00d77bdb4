#pragma once
// World objects the location states drive: the bike basket, the items table
// and the egg box are in bike_basket.h, items_table.h and
// targets/open_eggs_box.h; the toy-car ride is in cars/controlled_toy_car.h.
#include <vector>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/scene_event.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/player/interaction/interactable_entity.h"
#include "game/world/bike_basket.h"
#include "game/world/items_table.h"
#include "game/world/storages.h"
#include "game/world/targets/open_eggs_box.h"
