#pragma once
// Field types that refer to content: object templates, interface references
// (inline records or references to objects and assets) and scene references.
#include <memory>
#include <string>

#include "engine/scene/ref.h"

namespace engine {

class Template;
class GameObject;
class Transform;
class Scene;

// The resources key of an object template ("Items/Apple") and the template.
class TemplateHandle {
public:
  TemplateHandle() = default;
  explicit TemplateHandle(Template* t) : template_(t) {}
  Template* Get() const { return template_; }
  explicit operator bool() const { return template_ != nullptr; }
  const std::string& Key() const;

private:
  Template* template_ = nullptr;
};

// A template whose root carries a T (content: {"$template": "Characters/Player"}).
template <class T>
class TemplateRef : public TemplateHandle {
public:
  using TemplateHandle::TemplateHandle;
  using Component = T;
};

// A value of an interface type: an inline record owned here ({"$type": ...})
// or a reference to a component or an asset ({"$ref": ...}, {"$asset": ...}).
template <class I>
class InterfaceRef {
public:
  InterfaceRef() = default;
  explicit InterfaceRef(std::unique_ptr<I> owned) : owned_(std::move(owned)) {}
  explicit InterfaceRef(Ref<I> ref) : ref_(std::move(ref)) {}

  I* Get() const { return owned_ ? owned_.get() : ref_.Get(); }
  I* operator->() const { return &Checked(); }
  I& operator*() const { return Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsInline() const { return owned_ != nullptr; }

private:
  I& Checked() const {
    if (I* i = Get()) return *i;
    throw ObjectGoneException(TypeName<I>());
  }
  std::unique_ptr<I> owned_;
  Ref<I> ref_;
};

// A scene named by its canonical path ("Scenes/Farm").
struct SceneReference {
  std::string path;
  bool operator==(const SceneReference&) const = default;
  bool Empty() const { return path.empty(); }
};

}  // namespace engine
