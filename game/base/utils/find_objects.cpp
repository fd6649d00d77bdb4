/*
 * Looks up the registered runtime type of each component the world returns and logs the owner's
 * name when that type passes IsA for the type named in _type; an object with several matches is
 * logged once per match.
 */
#include "game/base/utils/find_objects.h"

#include "engine/core/log.h"
#include "engine/scene/content_database.h"
#include "engine/scene/world.h"

namespace game {

void FindObjects::PrintAll() {
  const engine::TypeRegistry& types = engine::ContentDatabase::Get().Types();
  for (engine::Component* c : engine::World::Get().FindObjectsOfType<engine::Component>(true)) {
    const engine::TypeInfo* type = types.FindDynamic(typeid(*c));
    if (type && type->IsA(types.Find(_type) ? types.Find(_type)->key : engine::TypeKey{}))
      engine::Log::Info("Finded {0}", c->gameObject().Name());
  }
}

}  // namespace game
