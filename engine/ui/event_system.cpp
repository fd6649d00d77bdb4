/*
 * Turns pointer positions into handler calls on UI objects, and keeps the selected widget that
 * receives text and submits. A raycast walks the scene hierarchies, gathers the graphics under the
 * point and sorts them top first; Press and Release take the first hit and search upward from it
 * for the object that handles each kind of event. The state of a held pointer lives in pointers_
 * from PointerDown to PointerUp, so a move or release without a press does nothing. Click runs
 * Press and Release on a temporary pointer, with its target as the hit instead of a raycast
 * result.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

namespace {

bool Receives(const Component& c) { return c.IsActiveAndEnabled() && !c.IsDestroying(); }

template <class H>
bool HasHandler(const GameObject& object) {
  // The cast goes across from Component to the handler interface, which a widget such as Button
  // inherits beside Selectable.
  for (const auto& c : object.Components())
    if (dynamic_cast<H*>(c.get()) && Receives(*c)) return true;
  return false;
}

// The nearest object, from `from` upward, with a receiving handler of kind H.
template <class H>
GameObject* FindHandler(const GameObject& from) {
  // A hit on a label inside a button climbs to the button in this way, unless the label has a
  // receiving handler of its own.
  for (const Transform* t = &from.transform(); t; t = t->Parent())
    if (HasHandler<H>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

// Calls every receiving handler of kind H on the object, each under the engine's guard.
// The handlers are listed first, so that one that adds or removes components does not
// disturb the pass; one that stopped receiving meanwhile is skipped.
template <class H, class Call>
void Execute(GameObject& object, const char* callback, Call call) {
  std::vector<Ref<Component>> handlers;
  for (const auto& c : object.Components())
    if (dynamic_cast<H*>(c.get()) && Receives(*c)) handlers.emplace_back(c.get());
  for (const Ref<Component>& handler : handlers) {
    Component* c = handler.Get();
    if (!c || !Receives(*c)) continue;
    // The cast cannot fail here, because only components that passed it were listed.
    ComponentCallbacks::Guard(*c, callback, [&] { call(*dynamic_cast<H*>(c)); });
  }
}

enum class RaycasterState { None, Enabled, Disabled };

// The GraphicRaycaster of the nearest canvas object, at or above the object, that has one.
RaycasterState RaycasterOf(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->Parent()) {
    const GameObject& o = t->gameObject();
    // A canvas without a raycaster is passed over and the search goes on upward, so a nested
    // canvas falls under the raycaster of a canvas above it.
    if (!o.GetComponent<Canvas>()) continue;
    if (const GraphicRaycaster* r = o.GetComponent<GraphicRaycaster>())
      return Receives(*r) ? RaycasterState::Enabled : RaycasterState::Disabled;
  }
  return RaycasterState::None;
}

}  // namespace

const char* DescribeClickResult(ClickResult result) {
  switch (result) {
    case ClickResult::Ok: return "clicked";
    case ClickResult::Inactive: return "the object is inactive";
    case ClickResult::NotAWidget: return "the object takes no pointer clicks";
    case ClickResult::NotInteractable: return "the widget is not interactable";
    case ClickResult::Blocked: return "the widget does not receive pointer input";
  }
  return "unknown";
}

EventSystem::EventSystem(Engine&) {}
EventSystem::~EventSystem() = default;

EventSystem& EventSystem::Get() { return Engine::Get().System<EventSystem>(); }

EventSystem* EventSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->FindSystem<EventSystem>() : nullptr;
}

Vector2 EventSystem::CurrentScreenSize() {
  const EventSystem* events = Current();
  // Without a running engine or an event system the default size is used, so callers get a size in
  // either case.
  return events ? events->ScreenSize() : Vector2(kDefaultScreenWidth, kDefaultScreenHeight);
}

void EventSystem::SetScreenSize(Vector2 pixels) {
  // NaN fails the comparisons and is refused too. After a refusal the previous size stays in
  // force.
  if (!(pixels.x > 0 && pixels.y > 0) || !std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
    Log::Error("The screen size {0} x {1} was refused: both sides must be positive", pixels.x, pixels.y);
    return;
  }
  screenSize_ = pixels;
}

namespace {

// What the objects above pass down while the hierarchy is walked for a raycast.
struct RayContext {
  const Canvas* root = nullptr;  // the root canvas, null outside canvases
  RaycasterState raycaster = RaycasterState::None;
  bool blocksRaycasts = true;
  Rect rect;
};

struct RayHit {
  RaycastResult result;
  std::size_t order;  // the object's depth-first position: later lies on top
};

// One pass down the hierarchy, so that rectangles, canvases and groups are worked out once per object.
// The UI's own final classes are told apart by their exact type, which is much cheaper than casting.
void CollectHits(GameObject& object, RayContext context, Vector2 screenPosition, std::vector<RayHit>& hits,
                 std::size_t& order) {
  // An inactive or dying object takes its whole subtree out of the raycast.
  if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
  const Canvas* canvas = nullptr;
  const GraphicRaycaster* raycaster = nullptr;
  const RectTransform* rect = nullptr;
  bool groupsHere = true, ignoreParents = false;
  for (const auto& c : object.Components()) {
    if (c->IsDestroying()) continue;
    const std::type_info& type = typeid(*c);
    if (type == typeid(RectTransform)) {
      rect = static_cast<const RectTransform*>(c.get());
    } else if (type == typeid(Canvas)) {
      if (!canvas && c->Enabled()) canvas = static_cast<const Canvas*>(c.get());
    } else if (type == typeid(GraphicRaycaster)) {
      // Taken even when disabled, because a disabled raycaster has to switch off its canvas
      // instead of letting the state from above through.
      if (!raycaster) raycaster = static_cast<const GraphicRaycaster*>(c.get());
    } else if (type == typeid(CanvasGroup)) {
      auto* group = static_cast<const CanvasGroup*>(c.get());
      if (!group->Enabled()) continue;
      groupsHere = groupsHere && group->BlocksRaycasts();
      ignoreParents = ignoreParents || group->IgnoreParentGroups();
    }
  }
  if (canvas) {
    // Parents are visited before children, so the first enabled canvas met on the way down is the
    // root.
    if (!context.root) context.root = canvas;
    if (raycaster) context.raycaster = Receives(*raycaster) ? RaycasterState::Enabled : RaycasterState::Disabled;
  }
  // Only a root canvas in a screen-space mode takes the screen rectangle; a nested canvas is
  // placed by its RectTransform inside the parent's rectangle, like other objects.
  if (canvas && context.root == canvas && canvas->GetRenderMode() != RenderMode::WorldSpace)
    context.rect = RectTransform::ScreenRect(canvas);
  else if (rect)
    context.rect = rect->RectIn(context.rect);
  // Ignoring the parents drops only what came from above: with a blocking group here, a false from
  // the parents is overridden, but a group here that does not block still makes the result false.
  context.blocksRaycasts = groupsHere && (ignoreParents || context.blocksRaycasts);
  // Rectangles are in canvas units and the pointer is in pixels, hence the division: at a scale
  // factor of 2, pixel (300, 200) is tested as (150, 100).
  const bool reachable = context.root && context.root->GetRenderMode() != RenderMode::WorldSpace &&
                         context.raycaster == RaycasterState::Enabled && context.blocksRaycasts &&
                         context.rect.Contains(screenPosition / context.root->ScaleFactor());
  // Numbered before the children are visited, so a child gets a higher position than its parent
  // and lies on top. Objects that are not reachable are counted too, which leaves the relative
  // order intact.
  const std::size_t place = order++;
  if (reachable) {
    for (const auto& c : object.Components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (g && Receives(*g) && g->RaycastTarget()) hits.push_back({{&object, g, context.root->SortingOrder()}, place});
    }
  }
  // The context is passed by value, so siblings do not see each other's changes, while the hits
  // and the counter are shared by the whole raycast.
  for (Transform* child : object.transform().Children())
    CollectHits(child->gameObject(), context, screenPosition, hits, order);
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
  World* world = World::Current();
  if (!world) return {};
  std::vector<RayHit> hits;
  std::size_t order = 0;
  std::vector<Scene*> scenes = world->LoadedScenes();
  // The persistent scene is walked last, so its objects get the highest positions and win over
  // other scenes at an equal sorting order.
  scenes.push_back(&world->PersistentScene());
  for (Scene* scene : scenes) {
    for (GameObject* root : scene->RootObjects()) {
      RayContext context;
      context.rect = RectTransform::ScreenRect(nullptr);
      CollectHits(*root, context, screenPosition, hits, order);
    }
  }
  // Graphics on one object tie on both keys, and the stable sort keeps them in component order.
  std::stable_sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
    if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
    return a.order > b.order;
  });
  std::vector<RaycastResult> out;
  out.reserve(hits.size());
  for (const RayHit& h : hits) out.push_back(h.result);
  return out;
}

GameObject* EventSystem::TopHit(Vector2 screenPosition) const {
  std::vector<RaycastResult> hits = RaycastAll(screenPosition);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

void EventSystem::PointerDown(Vector2 screenPosition, int pointerId) {
  // A second press of a pointer that is still held first ends the old press at its last known
  // position, so the object that took it gets its release.
  if (auto it = pointers_.find(pointerId); it != pointers_.end()) PointerUp(it->second.data.position, pointerId);
  Pointer& pointer = pointers_[pointerId];
  pointer.data.pointerId = pointerId;
  pointer.data.position = screenPosition;
  Press(pointer, TopHit(screenPosition));
}

void EventSystem::PointerMove(Vector2 screenPosition, int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;  // only pressed pointers are followed
  Pointer& p = it->second;
  // Measured from the previous position, so it must be computed before the position is
  // overwritten; the drag threshold is measured from the press position instead.
  p.data.delta = screenPosition - p.data.position;
  p.data.position = screenPosition;
  p.data.target = TopHit(screenPosition);
  GameObject* drag = p.drag.Get();
  if (!drag) return;
  if (!p.data.dragging) {
    Vector2 moved = screenPosition - p.data.pressPosition;
    // Reaching the threshold is enough: with a threshold of 5, a move of (3, 4) has length 5 and
    // starts the drag. That same move then raises OnBeginDrag followed by OnDrag.
    if (glm::length(moved) < dragThreshold_) return;
    p.data.dragging = true;
    Execute<IBeginDragHandler>(*drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
    // Dragging something else than what took the press releases the press without a click.
    if (GameObject* press = p.press.Get(); press && press != drag) {
      Execute<IPointerUpHandler>(*press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
      p.press = nullptr;
      p.eligibleForClick = false;
    }
  }
  Execute<IDragHandler>(*drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(p.data); });
}

void EventSystem::PointerUp(Vector2 screenPosition, int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  // Moved out and erased before any handler runs, so a handler that calls back into the event
  // system finds this pointer already released.
  Pointer pointer = std::move(it->second);
  pointers_.erase(it);
  pointer.data.delta = screenPosition - pointer.data.position;
  pointer.data.position = screenPosition;
  Release(pointer, TopHit(screenPosition));
}

void EventSystem::Press(Pointer& p, GameObject* hit) {
  p.data.target = hit;
  p.data.pressPosition = p.data.position;
  p.data.delta = {0, 0};
  p.data.dragging = false;
  GameObject* down = hit ? FindHandler<IPointerDownHandler>(*hit) : nullptr;
  GameObject* click = hit ? FindHandler<IPointerClickHandler>(*hit) : nullptr;
  // Without a down handler, the object that would take the click also takes the press, which keeps
  // a selected widget selected when it is pressed again.
  GameObject* press = down ? down : click;
  // Pressing anywhere else than the selected widget deselects it.
  Selectable* selected = selected_.Get();
  if (selected && (!press || &selected->gameObject() != press)) SetSelected(nullptr);
  p.press = press;
  p.click = click;
  p.drag = hit ? FindHandler<IDragHandler>(*hit) : nullptr;
  p.eligibleForClick = true;
  if (down) Execute<IPointerDownHandler>(*down, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
}

void EventSystem::Release(Pointer& p, GameObject* hit) {
  p.data.target = hit;
  if (GameObject* press = p.press.Get())
    Execute<IPointerUpHandler>(*press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
  // Searched again after OnPointerUp, so that changes made by that handler count. Press and
  // release may hit different children: both climb to the same button and click it, whereas a
  // release elsewhere gives no click. A drag on the object that took the press leaves it eligible.
  GameObject* clickNow = hit ? FindHandler<IPointerClickHandler>(*hit) : nullptr;
  if (GameObject* click = p.click.Get(); click && p.eligibleForClick && click == clickNow)
    Execute<IPointerClickHandler>(*click, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
  if (GameObject* drag = p.drag.Get(); drag && p.data.dragging)
    Execute<IEndDragHandler>(*drag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
}

ClickResult EventSystem::CanClick(const GameObject& target) const {
  if (!target.ActiveInHierarchy() || target.IsDestroying()) return ClickResult::Inactive;
  auto interactable = [](const GameObject& object) {
    // An object without a Selectable passes; with several, each one must be enabled and
    // interactable.
    for (const Selectable* s : object.GetComponents<Selectable>())
      if (!s->Enabled() || !s->IsInteractable()) return false;
    return true;
  };
  if (!interactable(target)) return ClickResult::NotInteractable;
  // Searches in the same order as Press, so the object checked is the one that would take the
  // press.
  GameObject* receiver = FindHandler<IPointerDownHandler>(target);
  if (!receiver) receiver = FindHandler<IPointerClickHandler>(target);
  if (!receiver) return ClickResult::NotAWidget;
  if (receiver != &target && !interactable(*receiver)) return ClickResult::NotInteractable;
  // Only a disabled raycaster blocks; finding none at all does not, so widgets outside a canvas
  // can still be clicked this way.
  if (!CanvasGroup::Resolve(target).blocksRaycasts || RaycasterOf(target) == RaycasterState::Disabled)
    return ClickResult::Blocked;
  return ClickResult::Ok;
}

ClickResult EventSystem::Click(GameObject& target) {
  ClickResult result = CanClick(target);
  if (result != ClickResult::Ok) return result;
  // Kept out of pointers_, so a click made by code does not disturb the pointers being held.
  Pointer pointer;
  pointer.data.pointerId = kClickPointerId;
  pointer.data.position = ScreenPointOf(target);
  // The target is passed as the hit, so a graphic lying over it does not prevent the click.
  Press(pointer, &target);
  Release(pointer, &target);
  return ClickResult::Ok;
}

Vector2 EventSystem::ScreenPointOf(const GameObject& object) {
  // Converts canvas units to pixels, the reverse of the raycast's division: a center of (150, 100)
  // at scale 2 gives (300, 200).
  return RectTransform::RectOf(object).Center() * Canvas::ScreenScaleOf(object);
}

void EventSystem::SetSelected(Selectable* selectable) {
  Selectable* old = selected_.Get();
  if (old == selectable) return;
  // Stored before the callbacks, so they already see the new selection. If OnDeselect selects
  // something else, the check below fails and OnSelect is not raised for a widget that is no
  // longer selected.
  selected_ = selectable;
  if (old) ComponentCallbacks::Guard(*old, "OnDeselect", [&] { old->OnDeselect(); });
  if (selectable && selected_.Get() == selectable)
    ComponentCallbacks::Guard(*selectable, "OnSelect", [&] { selectable->OnSelect(); });
}

void EventSystem::TypeText(std::string_view text) {
  // With nothing selected the text is dropped, and Submit does the same.
  if (Selectable* s = selected_.Get()) ComponentCallbacks::Guard(*s, "OnTextInput", [&] { s->OnTextInput(text); });
}

void EventSystem::Submit() {
  if (Selectable* s = selected_.Get()) ComponentCallbacks::Guard(*s, "OnSubmit", [&] { s->OnSubmit(); });
}

}  // namespace engine::ui
