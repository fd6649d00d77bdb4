#pragma once
// Material: how a renderer's sub-mesh is drawn: a shader identity, a colour,
// a main texture and further named properties. Materials are shared assets:
// a change shows on every renderer that uses the material. Per-renderer
// changes go through MaterialPropertyBlock instead.
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/material_properties.h"
#include "engine/render/texture.h"
#include "engine/scene/asset.h"
#include "engine/scene/ref.h"

namespace engine {

// A shader known by its identity (the asset); what it computes is not modelled.
class Shader : public Asset {
public:
  Shader() = default;
  template <class V>
  void Fields(V&) {}
};

class Material : public Asset {
public:
  // The property names the accessors below stand for.
  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kMainTexture = "_MainTex";

  Material() = default;
  explicit Material(Texture* mainTexture) { SetMainTexture(mainTexture); }

  Shader* GetShader() const { return shader_.Get(); }
  void SetShader(Shader* shader) { shader_ = shader; }

  // "_Color"; white until set.
  Color GetColor() const { return properties_.HasColor(kColor) ? properties_.GetColor(kColor) : Color::White(); }
  void SetColor(const Color& color) { properties_.SetColor(kColor, color); }
  // "_MainTex".
  Texture* MainTexture() const { return properties_.GetTexture(kMainTexture); }
  void SetMainTexture(Texture* texture) { properties_.SetTexture(kMainTexture, texture); }

  float GetFloat(std::string_view name) const { return properties_.GetFloat(name); }
  void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
  Vector4 GetVector(std::string_view name) const { return properties_.GetVector(name); }
  void SetVector(std::string_view name, const Vector4& value) { properties_.SetVector(name, value); }
  Color GetColor(std::string_view name) const { return properties_.GetColor(name); }
  void SetColor(std::string_view name, const Color& value) { properties_.SetColor(name, value); }
  Texture* GetTexture(std::string_view name) const { return properties_.GetTexture(name); }
  void SetTexture(std::string_view name, Texture* value) { properties_.SetTexture(name, value); }

  const MaterialProperties& Properties() const { return properties_; }

  // Content: "shader", "color", "mainTexture", and the named "floats",
  // "vectors", "colors" and "textures".
  template <class V>
  void Fields(V& v) {
    v("shader", shader_);
    v("color", color_);
    v("mainTexture", mainTexture_);
    properties_.Fields(v);
  }
  void OnLoaded() override;

private:
  Ref<Shader> shader_;
  MaterialProperties properties_;
  // Read from content, then kept in properties_.
  std::optional<Color> color_;
  Ref<Texture> mainTexture_;
};

}  // namespace engine
