/*
 * Forwards the link's life cycle to the navigation world, which asks Activated() whether a switch
 * means on or off.
 */
#include "engine/navigation/off_mesh_link.h"

#include "engine/navigation/navigation_world.h"

namespace engine {

void OffMeshLink::Awake() { NavigationWorld::Get(); }
void OffMeshLink::OnEnable() { NavigationWorld::Get().LinkSwitched(*this); }
void OffMeshLink::OnDisable() { NavigationWorld::Get().LinkSwitched(*this); }
void OffMeshLink::OnDestroy() { NavigationWorld::Get().LinkDestroyed(*this); }

}  // namespace engine
