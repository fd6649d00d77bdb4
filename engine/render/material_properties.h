#pragma once
// Named shader properties: floats, vectors, colours and textures, kept in the
// order they were first set. Materials hold one sheet; a MaterialPropertyBlock
// is a sheet that a renderer (or one of its material slots) lays over its
// shared materials without changing them.
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/ordered_map.h"
#include "engine/render/texture.h"
#include "engine/scene/ref.h"

namespace engine {

class MaterialProperties {
public:
  // Missing names read as 0, the zero vector, transparent black and null.
  float GetFloat(std::string_view name) const;
  Vector4 GetVector(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  Texture* GetTexture(std::string_view name) const;

  bool HasFloat(std::string_view name) const { return floats_.contains(std::string(name)); }
  bool HasVector(std::string_view name) const { return vectors_.contains(std::string(name)); }
  bool HasColor(std::string_view name) const { return colors_.contains(std::string(name)); }
  bool HasTexture(std::string_view name) const { return textures_.contains(std::string(name)); }

  void SetFloat(std::string_view name, float value) { floats_.Set(std::string(name), value); }
  void SetVector(std::string_view name, const Vector4& value) { vectors_.Set(std::string(name), value); }
  void SetColor(std::string_view name, const Color& value) { colors_.Set(std::string(name), value); }
  void SetTexture(std::string_view name, Texture* value) { textures_.Set(std::string(name), Ref<Texture>(value)); }

  bool IsEmpty() const { return floats_.empty() && vectors_.empty() && colors_.empty() && textures_.empty(); }
  void Clear();

  const OrderedMap<std::string, float>& Floats() const { return floats_; }
  const OrderedMap<std::string, Vector4>& Vectors() const { return vectors_; }
  const OrderedMap<std::string, Color>& Colors() const { return colors_; }
  const OrderedMap<std::string, Ref<Texture>>& Textures() const { return textures_; }

  // Content members of a material: "floats", "vectors", "colors", "textures",
  // each an object from property name to value.
  template <class V>
  void Fields(V& v) {
    v("floats", floats_);
    v("vectors", vectors_);
    v("colors", colors_);
    v("textures", textures_);
  }

private:
  OrderedMap<std::string, float> floats_;
  OrderedMap<std::string, Vector4> vectors_;
  OrderedMap<std::string, Color> colors_;
  OrderedMap<std::string, Ref<Texture>> textures_;
};

// A set of property values a renderer draws with instead of its materials' own.
// Renderers copy blocks in and out (GetPropertyBlock / SetPropertyBlock), so one
// block object may serve several renderers.
class MaterialPropertyBlock : public MaterialProperties {};

}  // namespace engine
