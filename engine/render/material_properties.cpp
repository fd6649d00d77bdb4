/*
 * Reads and clears property maps kept separately by type, so one name may hold a float and a
 * colour at once. The getters cannot tell a missing name from a stored default value; the Has
 * methods can.
 */
#include "engine/render/material_properties.h"

namespace engine {

float MaterialProperties::GetFloat(std::string_view name) const {
  const float* v = floats_.TryGet(std::string(name));
  return v ? *v : 0.0f;
}

Vector4 MaterialProperties::GetVector(std::string_view name) const {
  const Vector4* v = vectors_.TryGet(std::string(name));
  return v ? *v : Vector4(0, 0, 0, 0);
}

Color MaterialProperties::GetColor(std::string_view name) const {
  const Color* v = colors_.TryGet(std::string(name));
  return v ? *v : Color::Clear();
}

Texture* MaterialProperties::GetTexture(std::string_view name) const {
  const Ref<Texture>* v = textures_.TryGet(std::string(name));
  return v ? v->Get() : nullptr;
}

void MaterialProperties::Clear() {
  floats_.clear();
  vectors_.clear();
  colors_.clear();
  textures_.clear();
}

}  // namespace engine
