/*
 * Makes the developer components and assets known to the type registry. BuildExtensions is
 * registered ahead of ChangeShaders, which names it as its base.
 */
#include "game/devtools/register_devtools_types.h"

#include "engine/scene/type_registry.h"
#include "game/devtools/billboards.h"
#include "game/devtools/dev_components.h"

namespace game {

void RegisterDevtoolsTypes(engine::TypeRegistry& types) {
  types.Component<ShaderDebug>();
  types.Component<PerformanceTest>();
  types.Component<TestRestart>();
  types.Component<EyesBlink>();
  types.Component<TestPlay>();
  // The name is a separate string, so renaming the C++ method does not change it.
  types.Method<TestPlay>("PlayNormal", &TestPlay::PlayNormal);
  types.Method<TestPlay>("PlayReversed", &TestPlay::PlayReversed);
  types.Component<BuildPlayerExample>();
  types.Component<EditorIK>();
  types.Asset<BuildExtensions>();
  types.Asset<ChangeShaders, BuildExtensions>();
  types.Asset<ObjectIdentifierData>();
  types.Asset<StreamersCollection>();
}

}  // namespace game
