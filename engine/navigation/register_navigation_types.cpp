/*
 * Hands the component types for sources, agents, obstacles and links to the registry; a further
 * navigation component needs its own line here before content can use it.
 */
#include "engine/navigation/register_navigation_types.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/off_mesh_link.h"
#include "engine/scene/content_reader.h"
#include "engine/scene/type_registry.h"

namespace engine {

void RegisterNavigationTypes(TypeRegistry& types) {
  types.Component<NavMeshSource>();
  types.Component<NavMeshAgent>();
  types.Component<NavMeshObstacle>();
  types.Component<OffMeshLink>();
}

}  // namespace engine
