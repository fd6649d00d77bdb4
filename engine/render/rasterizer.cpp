#include "engine/render/rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

struct Rgbf {
  float r, g, b;
};

std::uint8_t ToByte(float c) { return static_cast<std::uint8_t>(std::nearbyint(math::Clamp01(c) * 255.0f)); }
Rgb ToRgb(const Rgbf& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b)}; }

struct Fog {
  bool on = false;
  FogMode mode = FogMode::ExponentialSquared;
  Rgbf colour{};
  float density = 0, start = 0, end = 0;

  // How much of the surface colour is left at eye depth z (1: no fog).
  float Visibility(float z) const {
    switch (mode) {
      case FogMode::Linear:
        return end > start ? math::Clamp01((end - z) / (end - start)) : (z < end ? 1.0f : 0.0f);
      case FogMode::Exponential:
        return std::exp(-density * z);
      case FogMode::ExponentialSquared:
        break;
    }
    const float d = density * z;
    return std::exp(-d * d);
  }
};

// One camera's drawing of one frame.
class Frame {
public:
  Frame(const Camera& camera, Image& image) : image_(image) {
    width_ = image.Width();
    height_ = image.Height();
    depth_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0.0f);
    near_ = camera.NearClipPlane();
    far_ = camera.FarClipPlane();
    const float halfFov = camera.FieldOfView() * 0.5f * math::kDeg2Rad;
    focalY_ = 1.0 / std::tan(static_cast<double>(halfFov));
    focalX_ = focalY_ * static_cast<double>(height_) / static_cast<double>(width_);
    const Transform& t = camera.transform();
    cameraRotation_ = t.Rotation();
    view_ = glm::mat4_cast(math::Inverse(cameraRotation_)) * glm::translate(Matrix4(1.0f), -t.Position());
    mask_ = camera.CullingMask();

    const LightingSettings& lighting = RenderSystem::Get().lighting;
    ambient_ = {lighting.ambientLight.r, lighting.ambientLight.g, lighting.ambientLight.b};
    const float sun = lighting.sunIntensity;
    sun_ = {lighting.sunColor.r * sun, lighting.sunColor.g * sun, lighting.sunColor.b * sun};
    towardSun_ = -math::Normalize(lighting.sunDirection);
    fog_.on = lighting.fog;
    fog_.mode = lighting.fogMode;
    fog_.colour = {lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b};
    fog_.density = lighting.fogDensity;
    fog_.start = lighting.fogStartDistance;
    fog_.end = lighting.fogEndDistance;

    Color background = camera.BackgroundColor();
    if (camera.ClearFlags() == CameraClearFlags::Skybox && lighting.skybox) background = lighting.skybox->GetColor();
    image_.Fill(ToRgb({background.r, background.g, background.b}));
    valid_ = near_ > 0 && far_ > near_ && std::isfinite(far_);
    if (!valid_)
      Log::Error("Camera {0} cannot draw with clip planes from {1} to {2}", camera.gameObject().Path(), near_, far_);
  }

  void Draw(const Renderer& renderer) {
    if (!valid_) return;
    if (!(mask_ & (1u << static_cast<unsigned>(renderer.gameObject().Layer())))) return;
    const Mesh* mesh = renderer.DrawnMesh();
    if (!mesh) return;
    const Matrix4 model = renderer.transform().LocalToWorldMatrix();
    // A mirrored transform turns clockwise faces anticlockwise.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    const Matrix4 modelView = view_ * model;
    const auto& vertices = mesh->Vertices();
    eye_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) eye_[i] = math::MultiplyPoint(modelView, vertices[i]);

    const int slots = std::min(mesh->SubMeshCount(), renderer.MaterialCount());
    for (int s = 0; s < slots; ++s) {
      const Color c = renderer.SlotColor(s);
      const Rgbf albedo{c.r, c.g, c.b};
      const auto& triangles = mesh->GetTriangles(s);
      for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const auto a = static_cast<std::size_t>(triangles[t]), b = static_cast<std::size_t>(triangles[t + 1]),
                   d = static_cast<std::size_t>(triangles[t + 2]);
        if (a >= eye_.size() || b >= eye_.size() || d >= eye_.size()) continue;
        DrawTriangle(eye_[a], eye_[b], eye_[d], mirrored, albedo);
      }
    }
  }

private:
  void DrawTriangle(const Vector3& p0, const Vector3& p1, const Vector3& p2, bool mirrored, const Rgbf& albedo) {
    Vector3 normal = math::Cross(p1 - p0, p2 - p0);
    if (mirrored) normal = -normal;
    // The camera sits at the eye-space origin: a front face's normal points back at it.
    if (math::Dot(normal, p0) >= 0) return;
    const float light = std::max(0.0f, math::Dot(math::Normalize(cameraRotation_ * normal), towardSun_));
    const Rgbf colour{albedo.r * (ambient_.r + sun_.r * light), albedo.g * (ambient_.g + sun_.g * light),
                      albedo.b * (ambient_.b + sun_.b * light)};

    // Clip against the near plane: a triangle becomes at most a quad.
    std::array<Vector3, 4> kept;
    int count = 0;
    const std::array<Vector3, 3> in{p0, p1, p2};
    for (int i = 0; i < 3; ++i) {
      const Vector3& cur = in[static_cast<std::size_t>(i)];
      const Vector3& next = in[static_cast<std::size_t>((i + 1) % 3)];
      const bool curIn = cur.z >= near_, nextIn = next.z >= near_;
      if (curIn) kept[static_cast<std::size_t>(count++)] = cur;
      if (curIn != nextIn) {
        const float k = (near_ - cur.z) / (next.z - cur.z);
        Vector3 cut = cur + (next - cur) * k;
        cut.z = near_;
        kept[static_cast<std::size_t>(count++)] = cut;
      }
    }
    for (int i = 1; i + 1 < count; ++i)
      Fill(kept[0], kept[static_cast<std::size_t>(i)], kept[static_cast<std::size_t>(i + 1)], colour);
  }

  struct ScreenPoint {
    double x, y, inverseZ;
  };

  ScreenPoint Project(const Vector3& p) const {
    const double z = p.z;
    return {(1.0 + focalX_ * p.x / z) * 0.5 * width_, (1.0 - focalY_ * p.y / z) * 0.5 * height_, 1.0 / z};
  }

  // Pixel centres inside the triangle (top-left rule on shared edges) get the
  // colour where they are nearer than what is there.
  void Fill(const Vector3& e0, const Vector3& e1, const Vector3& e2, const Rgbf& colour) {
    ScreenPoint v0 = Project(e0), v1 = Project(e1), v2 = Project(e2);
    double area = Edge(v0, v1, v2.x, v2.y);
    if (area == 0) return;
    if (area < 0) {
      std::swap(v1, v2);
      area = -area;
    }
    const int minX = std::max(0, static_cast<int>(std::floor(std::min({v0.x, v1.x, v2.x}))));
    const int maxX = std::min(width_ - 1, static_cast<int>(std::ceil(std::max({v0.x, v1.x, v2.x}))));
    const int minY = std::max(0, static_cast<int>(std::floor(std::min({v0.y, v1.y, v2.y}))));
    const int maxY = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({v0.y, v1.y, v2.y}))));
    if (minX > maxX || minY > maxY) return;

    const bool topLeft0 = IsTopLeft(v1, v2), topLeft1 = IsTopLeft(v2, v0), topLeft2 = IsTopLeft(v0, v1);
    const Rgb plain = ToRgb(colour);
    std::uint8_t* bytes = image_.MutableBytes().data();
    for (int y = minY; y <= maxY; ++y) {
      const double py = y + 0.5;
      for (int x = minX; x <= maxX; ++x) {
        const double px = x + 0.5;
        const double w0 = Edge(v1, v2, px, py), w1 = Edge(v2, v0, px, py), w2 = Edge(v0, v1, px, py);
        if (!Inside(w0, topLeft0) || !Inside(w1, topLeft1) || !Inside(w2, topLeft2)) continue;
        const double inverseZ = (w0 * v0.inverseZ + w1 * v1.inverseZ + w2 * v2.inverseZ) / area;
        const auto z = static_cast<float>(1.0 / inverseZ);
        if (z > far_) continue;
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
        // Depth 0 marks a pixel nothing has covered yet.
        if (depth_[i] != 0 && z >= depth_[i]) continue;
        depth_[i] = z;
        Rgb out = plain;
        if (fog_.on) {
          const float k = fog_.Visibility(z);
          out = ToRgb({fog_.colour.r + (colour.r - fog_.colour.r) * k, fog_.colour.g + (colour.g - fog_.colour.g) * k,
                       fog_.colour.b + (colour.b - fog_.colour.b) * k});
        }
        bytes[i * 3] = out.r;
        bytes[i * 3 + 1] = out.g;
        bytes[i * 3 + 2] = out.b;
      }
    }
  }

  // Twice the signed area of (a, b, p).
  static double Edge(const ScreenPoint& a, const ScreenPoint& b, double px, double py) {
    return (px - a.x) * (b.y - a.y) - (py - a.y) * (b.x - a.x);
  }
  // Two triangles that share an edge run along it in opposite directions, so
  // exactly one of them owns the pixel centres that lie on it.
  static bool IsTopLeft(const ScreenPoint& a, const ScreenPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return (dy == 0 && dx < 0) || dy > 0;
  }
  static bool Inside(double w, bool topLeft) { return w > 0 || (w == 0 && topLeft); }

  Image& image_;
  int width_ = 0, height_ = 0;
  std::vector<float> depth_;
  std::vector<Vector3> eye_;
  float near_ = 0, far_ = 0;
  double focalX_ = 1, focalY_ = 1;
  Quaternion cameraRotation_{1, 0, 0, 0};
  Matrix4 view_{1.0f};
  std::uint32_t mask_ = 0;
  Rgbf ambient_{}, sun_{};
  Vector3 towardSun_{0, 1, 0};
  Fog fog_;
  bool valid_ = true;
};

}  // namespace

void Rasterize(const Camera& camera, Image& image) {
  Frame frame(camera, image);
  for (const Renderer* renderer : RenderSystem::Get().Renderers()) frame.Draw(*renderer);
}

}  // namespace engine
