#pragma once
// Mute volumes: BoxVolume is a scene box (placed at its object's position, its
// rotation and scale ignored) inside which the antagonist hears nothing;
// CheckVolume collects the scene's boxes by type.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"

namespace game {

class BoxVolume : public engine::Component {
public:
  enum class Type : std::int32_t { MuteSound = 0 };

  struct Box {
    engine::Vector3 center{0, 0, 0};
    engine::Vector3 size{1, 1, 1};
    template <class V>
    void Fields(V& v) {
      v("center", center);
      v("size", size);
    }
  };

  const Box& Bounds() const { return _bounds; }
  void SetBounds(const Box& bounds) { _bounds = bounds; }
  Type VolumeType() const { return _type; }
  bool Contains(const engine::Vector3& point) const;

  template <class V>
  void Fields(V& v) {
    v("_bounds", _bounds);
    v("_type", _type);
  }

private:
  Box _bounds;
  Type _type = Type::MuteSound;
};
ENGINE_ENUM(BoxVolume::Type, MuteSound)

class CheckVolume {
public:
  // The scene's box volumes; none bound gives an empty map.
  using Inject = engine::di::Ctor<std::vector<BoxVolume*>>;
  explicit CheckVolume(std::vector<BoxVolume*> volumes);

  // False when no volume of the type exists.
  bool Contains(BoxVolume::Type type, const engine::Vector3& point) const;

private:
  std::map<BoxVolume::Type, std::vector<BoxVolume*>> _volumes;
};

}  // namespace game
