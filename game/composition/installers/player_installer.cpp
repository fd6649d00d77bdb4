/*
 * Binds the services of one player from the parts listed in its PlayerBindings. Parts that already
 * exist are bound as instances, and the inventory and sound services receive theirs as arguments.
 * A missing part throws during installation.
 */
#include "game/composition/installers/player_installer.h"

#include <stdexcept>
#include <string>

#include "game/composition/installers/required_field.h"
#include "game/player/interaction/interactable_sensor.h"
#include "game/player/player.h"
#include "game/sounds/player_sound.h"
#include "game/world/character_inventory.h"

namespace game {

namespace {
// Fixes the owner text, so an empty Body reads "the player template's PlayerBindings has no Body".
template <class T>
T& Required(const engine::Ref<T>& field, const char* name) {
  return RequiredField(field, "the player template's PlayerBindings", name);
}
}  // namespace

void PlayerInstaller::InstallBindings(engine::di::Container& container) {
  container.Bind<PlayerBody>().FromInstance(Required(_bindings.Body, "Body"));
  auto* sensor = _bindings.GetComponentInChildren<InteractableSensor>(true);
  // The sensor is searched for among the children instead of being a bindings field, so it needs
  // its own check and message.
  if (!sensor) throw std::invalid_argument("the player template has no InteractableSensor");
  container.Bind<InteractableSensor>().FromInstance(*sensor);
  container.BindInterfacesAndSelfTo<CharacterInventory>().AsSingle().WithArguments(
      &Required(_bindings.ItemPoint, "ItemPoint"), &Required(_bindings.CameraPoint, "CameraPoint"));
  container.BindInterfacesAndSelfTo<Player>().AsSingle();
  container.BindInterfacesAndSelfTo<PlayerSound>()
      .AsSingle()
      .WithArguments(&Required(_bindings.StepsSource, "StepsSource"), &Required(_bindings.SFXSource, "SFXSource"),
                     &Required(_bindings.SurfaceRayPoint, "SurfaceRayPoint"),
                     &Required(_bindings.SurfaceManager, "SurfaceManager"))
      .NonLazy();
  // Bound under the IStopable interface only, so a request for the concrete type does not find it
  // through this binding.
  container.Bind<IStopable>().FromInstance(Required(_bindings.CameraBounce, "CameraBounce")).NonLazy();
}

}  // namespace game
