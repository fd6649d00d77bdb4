#pragma once
// DI contexts in content. A scene with a SceneContext component builds a scene
// container from the installers it lists, in order; the project context
// (content/project-context.json) holds a ProjectContext listing the
// project-wide installers (data-asset installers first, then the project's own).
#include <vector>

#include "engine/di/installer.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

// An installer that is a scene component with editor fields.
class MonoInstaller : public Component, public di::Installer {};

// An installer that is a data asset with editor fields.
class AssetInstaller : public Asset, public di::Installer {};

// The installers of a context, in the order they run.
class Context : public Component {
public:
  const std::vector<Ref<di::Installer>>& Installers() const { return installers_; }
  template <class V>
  void Fields(V& v) {
    v("installers", installers_);
  }

private:
  std::vector<Ref<di::Installer>> installers_;
};

class SceneContext final : public Context {};
class ProjectContext final : public Context {};

}  // namespace engine
