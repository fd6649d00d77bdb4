/*
 * Hands ready-made settings records to the container, so the container does not construct them
 * itself. Records held by value are passed directly, while those held through a Ref are
 * dereferenced first.
 */
#include "game/composition/installers/data_installers.h"

#include "engine/di/container.h"
#include "game/composition/installers/required_field.h"

namespace game {

void ScenesDataInstaller::InstallBindings(engine::di::Container& container) {
  container.Bind<ScenesData>().FromInstance(*_data);
}

void PlayerDataInstaller::InstallBindings(engine::di::Container& container) {
  container.Bind<PlayerData>().FromInstance(_data);
}

void OtherSettingsInstaller::InstallBindings(engine::di::Container& container) {
  container.Bind<OtherGameSettings>().FromInstance(_settings);
  container.Bind<CameraSettings>().FromInstance(*_cameraSettings);
  container.Bind<VisualSettings>().FromInstance(_visualSettings);
  // An empty _streamers throws std::invalid_argument with the text "OtherSettingsInstaller has no
  // _streamers". The three bindings above have been made by then.
  container.Bind<StreamersCollection>().FromInstance(RequiredField(_streamers, "OtherSettingsInstaller", "_streamers"));
}

void SoundsDataInstaller::InstallBindings(engine::di::Container& container) {
  container.Bind<SoundsData>().FromInstance(_soundsData);
}

void AttentivenessInstaller::InstallBindings(engine::di::Container& container) {
  container.Bind<AttentivenessStates>().FromInstance(_attentivenessStates);
}

}  // namespace game
