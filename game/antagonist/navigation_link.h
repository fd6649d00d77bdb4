#pragma once
// How the antagonist crosses an off-mesh link: INavigationLink is carried by the
// link's object beside the engine's OffMeshLink. NavigationLink is the plain link
// of this build: a crossing completes at once, leaving the agent at the link's end.
#include <cstdint>

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace game {

enum class LinkType : std::int32_t { None = 0, Climbing = 1, Jumping = 2, Default = 3 };
ENGINE_ENUM(LinkType, None, Climbing, Jumping, Default)

class INavigationLink {
public:
  virtual ~INavigationLink() = default;
  // Where the crossing ends.
  virtual engine::Transform* EndPoint() const = 0;
  virtual LinkType Type() const = 0;
  // Aborts the crossing and gives the agent back.
  virtual void Break() = 0;
  // Freezes the crossing where it is.
  virtual void Stop() = 0;
  // Lets a frozen crossing go on.
  virtual void Resume() = 0;
};

class NavigationLink : public engine::Component, public INavigationLink {
public:
  engine::Transform* EndPoint() const override { return _endPoint.Get(); }
  LinkType Type() const override { return _type; }
  void Break() override {}
  void Stop() override {}
  void Resume() override {}

  template <class V>
  void Fields(V& v) {
    v("_type", _type);
    v("_endPoint", _endPoint);
  }

private:
  LinkType _type = LinkType::Default;
  engine::Ref<engine::Transform> _endPoint;
};

}  // namespace game
