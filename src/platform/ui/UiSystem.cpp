/*
 * Lays out the widgets of the active root canvases as a flat list and uses it to route pointers,
 * find controls by action and move button focus. Layout fills _nodes in drawing order, so a later
 * node lies on top and hit searches run backwards. Each pressed pointer keeps the target it went
 * down on until release or until a scroll view takes it over. Handlers may change pointers and
 * widgets while they run, so the code works on copies and looks pointers up again after calling
 * them.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusFrame.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PanGesture.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SwipeArea.h"
#include "platform/ui/WidgetParts.h"

namespace fs {

// State handed down the widget tree. Visit copies it for each node, so what a widget changes
// reaches its descendants but not its siblings. The clip is an index into _clips, with -1 for
// none; the handler is the nearest object at or above the node that has one.
struct UiSystem::Context {
  Canvas* canvas = nullptr;
  float alpha = 1.f;
  bool blocks = true;
  int clip = -1;
  GameObject* handler = nullptr;
  bool worldSpace = false;
};

// ---- registration

void UiSystem::AddCanvas(Canvas* canvas) {
  if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  // Also sweeps out handles whose canvas is already gone.
  std::erase_if(_canvases, [&](const Ref<Canvas>& r) { return !r || r.Get() == canvas; });
}

void UiSystem::AddGesture(PanGesture* gesture) {
  if (std::find(_gestures.begin(), _gestures.end(), gesture) == _gestures.end()) _gestures.emplace_back(gesture);
}

void UiSystem::RemoveGesture(PanGesture* gesture) {
  std::erase_if(_gestures, [&](const Ref<PanGesture>& r) { return !r || r.Get() == gesture; });
}

// ---- layout

const std::vector<UiNode>& UiSystem::Layout() {
  // Each call rebuilds the list, so node pointers from an earlier Layout or Raycast must not be
  // used after it.
  _nodes.clear();
  _clips.clear();
  // The root canvases in drawing order, in a buffer kept between calls (a nested call takes a fresh one).
  std::vector<Canvas*> roots;
  roots.swap(_roots);
  roots.clear();
  for (auto& r : _canvases)
    if (Canvas* c = r.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  // A stable insertion sort: there are few canvases, and std::stable_sort would allocate its buffer.
  auto before = [](const Canvas* a, const Canvas* b) {
    // Canvases of equal sort order are drawn in the order they were enabled.
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->enableOrder() < b->enableOrder();
  };
  for (size_t i = 1; i < roots.size(); ++i) {
    Canvas* c = roots[i];
    size_t j = i;
    for (; j > 0 && before(c, roots[j - 1]); --j) roots[j] = roots[j - 1];
    roots[j] = c;
  }
  for (Canvas* c : roots) {
    Context cx;
    cx.canvas = c;
    cx.worldSpace = c->renderMode == RenderMode::WorldSpace;
    Visit(c->transform(), WidgetParts::Of(c->gameObject()), c->RootFrame(), cx);
  }
  roots.clear();
  // Hands the larger buffer back, as a nested call may have left its own in _roots.
  if (roots.capacity() > _roots.capacity()) _roots.swap(roots);
  return _nodes;
}

// Adds the node before its children, which puts children above their parent and later siblings
// above earlier ones.
void UiSystem::Visit(Transform& t, const WidgetParts& parts, const UiFrame& frame, const Context& parent) {
  GameObject& object = t.gameObject();
  Context cx = parent;
  if (parts.group) {
    cx.alpha *= parts.group->alpha;
    cx.blocks = cx.blocks && parts.group->blocksRaycasts;
  }
  if (parts.handler) cx.handler = &object;

  UiNode node;
  node.rect = parts.rect;
  // A disabled graphic is left out, but the node remains so that its children keep their place.
  node.graphic = parts.graphic && parts.graphic->enabled() ? parts.graphic : nullptr;
  node.canvas = cx.canvas;
  node.frame = frame;
  node.bounds = frame.toScreen.MapBounds(frame.rect);
  node.alpha = cx.alpha;
  node.clip = cx.clip;
  node.handler = cx.handler;
  // World-space widgets are laid out but never caught by a screen pointer.
  node.raycast = node.graphic && node.graphic->raycastTarget && cx.blocks && !cx.worldSpace;
  node.worldSpace = cx.worldSpace;
  _nodes.push_back(node);

  if (parts.scroll && parts.rect) {
    // Children are clipped to the viewport (and to any viewport around it).
    Rect clip = node.bounds;
    if (cx.clip >= 0) {
      // Refers into _clips, so it must be used up before the push below, which may move the
      // storage.
      const Rect& outer = _clips[cx.clip];
      // The outer max keeps the size from going negative: spans 0 to 50 and 80 to 200 do not meet
      // and give 80 to 80, a clip of zero width.
      Vector2 lo = glm::max(clip.min(), outer.min()), hi = glm::max(glm::min(clip.max(), outer.max()), lo);
      clip = Rect::MinMax(lo, hi);
    }
    _clips.push_back(clip);
    // Set after the node was stored, so a viewport is not clipped by itself.
    cx.clip = static_cast<int>(_clips.size()) - 1;
  }

  std::vector<LayoutGroup::Slot> slots;
  if (parts.layout) slots = parts.layout->Slots(frame.rect);
  size_t nextSlot = 0;
  const auto& children = t.children();
  for (size_t i = 0; i < children.size(); ++i) {
    Transform* child = children[i];
    if (!child->gameObject().activeInHierarchy()) continue;
    WidgetParts cp = WidgetParts::Of(child->gameObject());
    // An object without a rectangle passes its parent's frame on and uses up no slot.
    if (!cp.rect) {
      Visit(*child, cp, frame, cx);
      continue;
    }
    const Rect* slot = nullptr;
    // Slots are matched in child order. A child that is not the next one expected gets no slot,
    // and the slot waits for its owner.
    if (nextSlot < slots.size() && slots[nextSlot].child == cp.rect) slot = &slots[nextSlot++].rect;
    Visit(*child, cp, cp.rect->Place(frame, slot, cp.layout), cx);
  }
}

// ---- hits

const UiNode* UiSystem::Raycast(const Vector2& p) {
  // Lays out afresh so the hit reflects the current widgets. The result points into _nodes and
  // lasts until the next Layout.
  Layout();
  for (size_t i = _nodes.size(); i-- > 0;)
    if (Catches(_nodes[i], p)) return &_nodes[i];
  return nullptr;
}

bool UiSystem::Catches(const UiNode& n, const Vector2& p) const {
  if (!n.raycast) return false;
  if (n.clip >= 0 && !_clips[n.clip].Contains(p)) return false;
  // A cheap screen-aligned test first. A rotated widget fills only part of these bounds, so the
  // point is tested again in local space below.
  if (!n.bounds.Contains(p)) return false;
  if (n.frame.toScreen.Determinant() == 0.f) return false;
  Vector2 local = n.frame.toScreen.Inverse().Apply(p);
  if (!n.frame.rect.Contains(local)) return false;
  // A filled image catches pointers only where it is drawn: a wipe at fill 0 covers nothing.
  if (const auto* image = dynamic_cast<const Image*>(n.graphic); image && image->filled()) {
    const Rect& r = n.frame.rect;
    if (image->fillAmount <= 0.f || r.width <= 0.f || r.height <= 0.f) return false;
    // The fill test takes fractions of the rectangle: local x 0 in a rectangle from -50 to 50
    // becomes 0.5.
    if (!image->IsFilledAt({(local.x - r.x) / r.width, (local.y - r.y) / r.height})) return false;
  }
  return true;
}

// ---- pointers

template <class F>
void UiSystem::ForHandlers(GameObject* target, F&& f) {
  // A pointer whose target was destroyed or switched off stays registered, but its events go
  // nowhere.
  if (!target || !target->activeInHierarchy()) return;
  // Handlers may change the object (or destroy it): walk a snapshot by handle.
  std::vector<Ref<PointerHandler>> handlers;
  for (PointerHandler* h : target->GetComponents<PointerHandler>()) handlers.emplace_back(h);
  for (auto& r : handlers)
    if (PointerHandler* h = r.Get(); h && h->isActiveAndEnabled()) f(*h);
}

// The result points into _pointers and may dangle once a pointer is added or removed, so callers
// repeat the lookup after running handlers.
UiSystem::Pointer* UiSystem::Find(int id) {
  for (auto& p : _pointers)
    if (p.id == id) return &p;
  return nullptr;
}

// Null both for an unknown pointer and for one that went down on no handler; IsDown tells these
// apart.
GameObject* UiSystem::Captured(int id) const {
  for (auto& p : _pointers)
    if (p.id == id) return p.target.Get();
  return nullptr;
}

bool UiSystem::IsDown(int id) const {
  return std::any_of(_pointers.begin(), _pointers.end(), [&](const Pointer& p) { return p.id == id; });
}

GameObject* UiSystem::ScrollAbove(GameObject* from) const {
  // Starts at the parent, so a scroll view looking from itself finds the one around it.
  for (Transform* t = from ? from->transform().parent() : nullptr; t; t = t->parent())
    if (WidgetParts::Of(t->gameObject()).scroll) return &t->gameObject();
  return nullptr;
}

void UiSystem::PointerDown(int id, const Vector2& position) {
  HideFocus();
  // A second press of a pointer that never released: the first one is lost.
  if (Find(id)) PointerCancel(id);
  const UiNode* hit = Raycast(position);
  // A press that hits nothing feeds the gestures from the start. One that hits a graphic without a
  // handler has no target and feeds none, so a plain panel blocks what lies below it.
  Pointer p{id, nullptr, position, position, hit == nullptr, false};
  GameObject* target = hit ? hit->handler : nullptr;
  p.target = target;
  // Registered before the handlers run, so they already find this pointer down and captured.
  _pointers.push_back(p);
  PointerEvent e;
  e.pointerId = id;
  e.position = e.pressPosition = position;
  bool shares = false;
  ForHandlers(target, [&](PointerHandler& h) {
    shares = shares || h.SharesWithGestures();
    h.OnPointerDown(e);
  });
  // A handler may have released the pointer, so it is looked up again.
  if (shares)
    if (Pointer* q = Find(id)) q->gestures = true;
  if (Pointer* q = Find(id); q && q->gestures)
    for (auto& g : std::vector<Ref<PanGesture>>(_gestures))
      if (PanGesture* pg = g.Get(); pg && pg->isActiveAndEnabled()) pg->PointerDown(id, position);
}

void UiSystem::PointerMove(int id, const Vector2& position) {
  Pointer* p = Find(id);
  if (!p) return;  // hovering: nothing listens to it
  PointerEvent e;
  e.pointerId = id;
  e.position = position;
  e.pressPosition = p->press;
  e.delta = position - p->last;
  p->last = position;
  // Copied out now, because p may be invalid after the first handler call.
  bool gestures = p->gestures;
  GameObject* target = p->target.Get();
  // A button in a list gives the press up to the list once the finger really drags.
  if (target && !p->scrolled && Math::Magnitude(position - p->press) > dragThreshold) {
    // One handler that yields is enough, but without a scroll view above the target it keeps the
    // press.
    bool yields = false;
    ForHandlers(target, [&](PointerHandler& h) { yields = yields || h.YieldsToScroll(); });
    if (GameObject* scroll = yields ? ScrollAbove(target) : nullptr) {
      PointerEvent cancel = e;
      cancel.cancelled = true;
      ForHandlers(target, [&](PointerHandler& h) { h.OnPointerUp(cancel); });
      // The cancelled release may have ended this pointer as well.
      if ((p = Find(id)) == nullptr) return;
      p->target = scroll;
      // Stops a second takeover and, in Release, the click.
      p->scrolled = true;
      target = scroll;
      PointerEvent down = e;
      // The scroll view is told of a press at the original point, then gets the current move as a
      // drag below.
      down.position = p->press;
      down.delta = Vector2(0.f);
      ForHandlers(target, [&](PointerHandler& h) { h.OnPointerDown(down); });
    }
  }
  ForHandlers(target, [&](PointerHandler& h) { h.OnDrag(e); });
  if (gestures)
    for (auto& g : std::vector<Ref<PanGesture>>(_gestures))
      if (PanGesture* pg = g.Get(); pg && pg->isActiveAndEnabled()) pg->PointerMove(id, position);
}

void UiSystem::Release(Pointer& pointer, const Vector2& position, bool cancelled) {
  Pointer p = pointer;  // handlers may press or release other pointers
  // Removed before any handler runs, so the same id can be pressed again from inside one.
  std::erase_if(_pointers, [&](const Pointer& q) { return q.id == p.id; });
  PointerEvent e;
  e.pointerId = p.id;
  e.position = position;
  e.pressPosition = p.press;
  e.delta = position - p.last;
  e.cancelled = cancelled;
  GameObject* target = p.target.Get();
  ForHandlers(target, [&](PointerHandler& h) { h.OnPointerUp(e); });
  if (!cancelled && target && !p.scrolled) {
    const UiNode* hit = Raycast(position);
    // A click needs the release to land on the same handler as the press. The label inside a
    // button counts, since its node carries the button as handler.
    if (hit && hit->handler == p.target.Get()) ForHandlers(target, [&](PointerHandler& h) { h.OnPointerClick(e); });
  }
  // Gestures get the end of a cancelled pointer too, so they do not wait for it.
  if (p.gestures)
    for (auto& g : std::vector<Ref<PanGesture>>(_gestures))
      if (PanGesture* pg = g.Get(); pg && pg->isActiveAndEnabled()) pg->PointerUp(p.id, position);
}

void UiSystem::PointerUp(int id, const Vector2& position) {
  if (Pointer* p = Find(id)) Release(*p, position, false);
}

void UiSystem::PointerCancel(int id) {
  // Ends at the last known position, so the release carries no movement.
  if (Pointer* p = Find(id)) Release(*p, p->last, true);
}

// ---- controls by action

template <class T>
T* UiSystem::TopMost(std::string_view action, bool (*usable)(T&)) {
  // Controls without an action name cannot be looked up, so an empty name matches none of them.
  if (action.empty()) return nullptr;
  const auto& nodes = Layout();
  // From the top down, so of several controls with the same action the uppermost usable one wins.
  for (size_t i = nodes.size(); i-- > 0;) {
    const UiNode& n = nodes[i];
    if (!n.handler || n.worldSpace) continue;
    if (n.rect && &n.rect->gameObject() != n.handler) continue;  // visit each handler object at its own node
    for (T* c : n.handler->GetComponents<T>())
      if (c->action == action && usable(*c) && !Covered(i)) return c;
  }
  return nullptr;
}

// The index refers to the current _nodes, and that node must have a handler; both callers check
// this first.
bool UiSystem::Covered(size_t index) const {
  // What a finger on the control's centre would reach instead of it (a screen or panel on top).
  const UiNode& n = _nodes[index];
  Vector2 centre = n.bounds.center();
  // Only later nodes can lie on top.
  for (size_t j = index + 1; j < _nodes.size(); ++j) {
    const UiNode& above = _nodes[j];
    // A node with the same handler is part of the control, such as its label.
    if (above.handler == n.handler || above.worldSpace || !Catches(above, centre)) continue;
    // A handler nested inside the control does not hide it either.
    if (above.handler && above.handler->transform().IsChildOf(&n.handler->transform())) continue;
    return true;
  }
  return false;
}

Button* UiSystem::FindButton(std::string_view action) {
  return TopMost<Button>(action, [](Button& b) { return b.IsUsable(); });
}

Joystick* UiSystem::FindJoystick(std::string_view action) {
  return TopMost<Joystick>(action, [](Joystick& j) { return j.InteractableInHierarchy(); });
}

SwipeArea* UiSystem::FindSwipeArea(std::string_view action) {
  return TopMost<SwipeArea>(action, [](SwipeArea& s) { return s.InteractableInHierarchy(); });
}

// ---- focus

const std::vector<Button*>& UiSystem::FocusOrder() {
  // Both lists keep their buffers: a key that moves the focus is pressed while playing too.
  std::vector<FocusEntry>& entries = _focusEntries;
  entries.clear();
  const auto& nodes = Layout();
  for (size_t i = 0; i < nodes.size(); ++i) {
    const UiNode& n = nodes[i];
    if (!n.handler || n.worldSpace || (n.rect && &n.rect->gameObject() != n.handler)) continue;
    n.handler->ForEachComponent<Button>([&](Button& b) {
      if (b.focusable && b.IsUsable() && !Covered(i)) entries.push_back({&b, n.bounds.center()});
    });
  }
  // Reading order; buttons within a few pixels of the same height count as one row. A stable
  // insertion sort: a screen has a few buttons, and it needs no buffer.
  auto before = [](const FocusEntry& a, const FocusEntry& b) {
    // Screen y grows upwards, so the higher centre comes first. Centres at 300 and 297 count as
    // one row and are ordered by x.
    if (std::fabs(a.centre.y - b.centre.y) > 4.f) return a.centre.y > b.centre.y;
    return a.centre.x < b.centre.x;
  };
  for (size_t i = 1; i < entries.size(); ++i)
    for (size_t j = i; j > 0 && before(entries[j], entries[j - 1]); --j) std::swap(entries[j], entries[j - 1]);
  std::vector<Button*>& order = _focusOrder;
  order.clear();
  // Nodes without a rectangle pass the filter above with an inherited handler, so a button can be
  // collected more than once; its first entry is kept.
  for (const FocusEntry& e : entries)
    if (std::find(order.begin(), order.end(), e.button) == order.end()) order.push_back(e.button);
  return order;
}

// May return a button while the focus is hidden, because HideFocus keeps it.
Button* UiSystem::focus() const { return _focus.Get(); }

bool UiSystem::MoveFocus(int step) {
  const std::vector<Button*>& order = FocusOrder();
  if (order.empty()) {
    HideFocus();
    return false;
  }
  auto it = std::find(order.begin(), order.end(), _focus.Get());
  // The first key press only reveals the focus on the first button; later ones move it.
  if (!_focusShown || it == order.end()) {
    ShowFocus(order.front());
    return true;
  }
  int n = static_cast<int>(order.size());
  int at = static_cast<int>(it - order.begin());
  // Wraps at both ends, also for negative steps: with 3 buttons, step -1 from 0 gives (-1 + 3) % 3
  // = 2.
  ShowFocus(order[static_cast<size_t>(((at + step) % n + n) % n)]);
  return true;
}

Button* UiSystem::FocusOrFirst() {
  const std::vector<Button*>& order = FocusOrder();
  if (order.empty()) {
    HideFocus();
    return nullptr;
  }
  Button* b = _focus.Get();
  // A remembered button counts only while the focus is shown and the button is still in the order.
  if (!_focusShown || std::find(order.begin(), order.end(), b) == order.end()) b = order.front();
  ShowFocus(b);
  return b;
}

void UiSystem::RefreshFocus() {
  if (!_focusShown) return;
  const std::vector<Button*>& order = FocusOrder();
  if (order.empty()) {
    // Nothing to focus now (play resumed): hidden until a screen comes back, which then shows its
    // first button focused (the player is still on keys or a pad).
    _focus = nullptr;
    // _focusShown stays true here, unlike in HideFocus, so a later refresh can pick a button
    // again.
    if (FocusFrame* f = _focusFrame.Get()) f->Hide();
    return;
  }
  Button* b = _focus.Get();
  if (std::find(order.begin(), order.end(), b) == order.end()) b = order.front();
  // Called even for an unchanged button, so the frame follows it when it moves.
  ShowFocus(b);
}

void UiSystem::ShowFocus(Button* button) {
  _focus = button;
  // The focus is tracked even when no frame is registered to draw it.
  _focusShown = true;
  FocusFrame* frame = _focusFrame.Get();
  if (!frame) return;
  if (RectTransform* r = button ? button->gameObject().GetComponent<RectTransform>() : nullptr)
    frame->Follow(r->screenRect());
  else
    frame->Hide();
}

void UiSystem::HideFocus() {
  _focusShown = false;
  if (FocusFrame* f = _focusFrame.Get()) f->Hide();
}

void UiSystem::SetFocusFrame(FocusFrame* frame, bool on) {
  if (on) {
    _focusFrame = frame;
    // While the focus is shown, the new frame is left as it is until the next ShowFocus places it.
    if (!_focusShown) frame->Hide();
  } else if (_focusFrame.Get() == frame) {
    _focusFrame = nullptr;
  }
}

}  // namespace fs
