/*
 * Keeps a tree of local poses and derives world values by recursing through the parents, so
 * nothing has to be refreshed when an ancestor moves. World setters go the other way: they convert
 * the value into the parent's space and store only the local result. A transform is listed either
 * in its parent's children_ or in its scene's roots_, and SetParent and the sibling methods edit
 * those lists. Pose and parent changes call Touch so that modules mirroring poses notice them.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {

Vector3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

Quaternion Transform::Rotation() const {
  return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  // Undoes the parent's rotation on the left, since Rotation() computes parent * local.
  localRotation_ = parent_ ? math::Inverse(parent_->Rotation()) * q : q;
  Touch();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

// Multiplies scales per axis and ignores rotation: parent (2, 2, 2) with local (0.5, 1, 1) gives
// (1, 2, 2).
Vector3 Transform::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

Matrix4 Transform::LocalToWorldMatrix() const {
  Matrix4 local = math::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
  // Scale, then rotate, then move; InverseTransformPoint undoes these steps in reverse, starting
  // from the outermost parent.
  Vector3 local = localRotation_ * (localScale_ * p) + localPosition_;
  return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  Vector3 unrotated = math::Inverse(localRotation_) * (inParent - localPosition_);
  // An axis scaled to zero has no inverse, so its coordinate becomes 0 instead of infinity or NaN.
  auto safeDiv = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y), safeDiv(unrotated.z, localScale_.z)};
}

// Like TransformPoint but without the positions, so scale and rotation apply and moving a parent
// has no effect.
Vector3 Transform::TransformVector(const Vector3& v) const {
  Vector3 local = localRotation_ * (localScale_ * v);
  return parent_ ? parent_->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
  Vector3 unrotated = math::Inverse(localRotation_) * inParent;
  auto safeDiv = [](float a, float s) { return s == 0.0f ? 0.0f : a / s; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y), safeDiv(unrotated.z, localScale_.z)};
}

void Transform::Translate(const Vector3& delta, Space space) {
  // TransformDirection leaves scale out, so a Self delta of (1, 0, 0) moves one world unit along
  // Right() even at scale 5.
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  Quaternion q = math::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world axes.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& up) {
  Vector3 d = worldPosition - Position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (math::SqrMagnitude(d) == 0.0f) return;
  SetRotation(math::LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make every walk up the parent chain endless, so this is checked before anything
  // changes.
  if (parent && (parent == this || parent->IsChildOf(*this)))
    throw std::invalid_argument("SetParent: a transform cannot become a child of itself or of its descendants");
  // The world pose and the scene must be read before parent_ changes, because both the getters and
  // the list to leave depend on the old place.
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();

  Scene* scene = &gameObject().GetScene();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else {
    auto& roots = scene->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
  }
  parent_ = parent;
  Touch();
  if (parent) {
    parent->children_.push_back(this);
    Scene* newScene = &parent->gameObject().GetScene();
    // The whole subtree moves into the parent's scene.
    if (newScene != scene) gameObject().MoveSubtreeTo(*newScene);
  } else {
    scene->roots_.push_back(this);
  }

  // The setters now convert through the new parent. World scale 4 under a parent of scale 2
  // becomes local 2; a zero parent axis gives 0.
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 parentScale = parent ? parent->LossyScale() : math::kOne;
    auto safeDiv = [](float a, float s) { return s == 0.0f ? 0.0f : a / s; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
  }
  // Comes last so that the world sees the final parent, scene and pose.
  gameObject().GetWorld().OnActiveChanged(gameObject());
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// Starts at this transform, so a transform counts as a child of itself; SetParent's check covers
// that case too.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : gameObject().GetScene().roots_;
  auto it = std::find(list.begin(), list.end(), this);
  return static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : gameObject().GetScene().roots_;
  // Removal comes first, so the index counts the other siblings: moving a in [a, b, c] to 2 leaves
  // [b, c] and yields [b, c, a].
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  auto& list = parent_ ? parent_->children_ : gameObject().GetScene().roots_;
  // The size still counts this transform; SetSiblingIndex clamps it to the end after the removal.
  SetSiblingIndex(static_cast<int>(list.size()));
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  // Each round matches one name among direct children and takes the first hit, without trying
  // later siblings of the same name. "A/B" looks for A, then B under it; an empty path returns
  // this transform.
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject().Name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

}  // namespace engine
