#pragma once
// World objects the location states drive, each in its own header: the bike
// basket, the items table, the egg box and the toy-car ride.
#include "game/world/bike_basket.h"
#include "game/world/cars/controlled_toy_car.h"
#include "game/world/items_table.h"
#include "game/world/storages.h"
#include "game/world/targets/open_eggs_box.h"
