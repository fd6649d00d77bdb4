#include "game/world/world_objects.h"
