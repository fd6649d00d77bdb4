#pragma once
// Sharing a screenshot of the game.
//
// ScreenShotCamera: renders its camera, at the end of the frame, into a new
// texture of _width x _height (1024 x 1024 by default).
// ShareManager::Share: the platform's share sheet with a text, and with the
// texture attached as "Image.png" (written under the data path first). The
// texture is freed once the share sheet has answered. An image that cannot be
// written is not shared: one logged error and the outcome NotShared.
#include <memory>
#include <string>

#include "engine/async/task.h"
#include "engine/platform_services/share_sheet.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

struct ShareResult {
  engine::ShareOutcome result = engine::ShareOutcome::Unknown;
  std::string target;
};

class ScreenShotCamera : public engine::Component {
public:
  static constexpr int kDefaultSide = 1024;

  engine::Task<std::unique_ptr<engine::Texture2D>> TakeScreenShot();

  template <class V>
  void Fields(V& v) {
    v("_camera", _camera);
    v("_width", _width);
    v("_height", _height);
  }

private:
  engine::Ref<engine::Camera> _camera;
  int _width = kDefaultSide;
  int _height = kDefaultSide;
};

struct ShareManager {
  static constexpr const char* kImageName = "Image.png";

  static engine::Task<ShareResult> Share(std::string text);
  static engine::Task<ShareResult> Share(std::string text, std::unique_ptr<engine::Texture2D> texture);
};

}  // namespace game
