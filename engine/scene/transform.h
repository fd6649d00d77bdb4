#pragma once
// Transform: local position, rotation and scale under an optional parent.
// World values are derived through the parent chain on every read.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
  }
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    Touch();
  }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
  }
  Vector3 LocalEulerAngles() const { return math::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(math::Euler(e)); }

  Vector3 Position() const;
  void SetPosition(const Vector3& p);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 EulerAngles() const { return math::EulerAngles(Rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
  Vector3 LossyScale() const;

  Vector3 Forward() const { return Rotation() * math::kForward; }
  Vector3 Up() const { return Rotation() * math::kUp; }
  Vector3 Right() const { return Rotation() * math::kRight; }

  Matrix4 LocalToWorldMatrix() const;
  Matrix4 WorldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return math::Inverse(Rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void LookAt(const Vector3& worldPosition, const Vector3& up = math::kUp);

  Transform* Parent() const { return parent_; }
  // Reparents; with worldPositionStays the world pose is kept, else the local one.
  // A null parent makes the object a root of its scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root();
  bool IsChildOf(const Transform& ancestor) const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
  const std::vector<Transform*>& Children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A descendant by a "/"-joined path of names; null when missing.
  Transform* Find(std::string_view path) const;

  // Grows on every change of any transform's local pose or parent and of any
  // object's layer. Modules that mirror poses (physics) compare it with the value
  // they last saw and skip their sync when nothing changed.
  static std::uint64_t ChangeStamp() { return changeStamp_; }
  static void Touch() { ++changeStamp_; }

private:
  static inline std::uint64_t changeStamp_ = 0;
  friend class World;
  friend class GameObject;

  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
