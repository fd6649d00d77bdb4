#pragma once
// Asset: a data object loaded from content (data assets, meshes, clips...).
// Assets are loaded once and live as long as the engine's content database.
#include <string>

#include "engine/scene/object.h"

namespace engine {

class Asset : public Object {
public:
  // The content key the asset was loaded from ("ScenesData", "Audio/Menu").
  const std::string& Key() const { return key_; }

  // Runs once after the asset's fields were read from content; may throw to
  // report bad data (the message becomes a content error of the asset file).
  virtual void OnLoaded() {}

protected:
  Asset() = default;

private:
  friend class ContentDatabase;
  std::string key_;
};

}  // namespace engine
