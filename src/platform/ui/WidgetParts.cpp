/*
 * Sorts the components of an object into the widget roles that layout asks for. Each component
 * type is probed with dynamic casts once; the resulting bit mask is kept in a list shared by both
 * lookups, and a set bit is what justifies their static casts. Both skip destroyed components and
 * hand out plain pointers that they do not own.
 */
#include "platform/ui/WidgetParts.h"

#include <utility>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace fs {
namespace {

// Separate bits, because one type may fill several roles: a graphic that also handles pointers
// would give 8 + 64 = 72.
enum Kind : unsigned {
  kRect = 1,
  kCanvas = 2,
  kGroup = 4,
  kGraphic = 8,
  kLayout = 16,
  kScroll = 32,
  kHandler = 64,
};

unsigned KindOf(Component& c) {
  // Types never change kind: classify each one the first time it is seen.
  // A handful of types ever reach a widget: a flat list beats hashing.
  static std::vector<std::pair<const TypeInfo*, unsigned>> cache;
  for (auto& [type, kind] : cache)
    if (type == &c.type()) return kind;
  unsigned k = 0;
  if (dynamic_cast<RectTransform*>(&c)) k |= kRect;
  if (dynamic_cast<Canvas*>(&c)) k |= kCanvas;
  if (dynamic_cast<CanvasGroup*>(&c)) k |= kGroup;
  if (dynamic_cast<Graphic*>(&c)) k |= kGraphic;
  if (dynamic_cast<LayoutGroup*>(&c)) k |= kLayout;
  if (dynamic_cast<ScrollView*>(&c)) k |= kScroll;
  if (dynamic_cast<PointerHandler*>(&c)) k |= kHandler;
  // A type with no widget role is stored too, with mask 0, so its failed casts are not repeated
  // either.
  cache.emplace_back(&c.type(), k);
  return k;
}

}  // namespace

WidgetParts WidgetParts::Of(const GameObject& object) {
  WidgetParts p;
  auto& comps = object.components();
  for (size_t i = 1; i < comps.size(); ++i) {  // the transform is always first
    Component* c = comps[i].get();
    if (c->destroyed()) continue;
    unsigned k = KindOf(*c);
    if (!k) continue;
    if ((k & kRect) && !p.rect) p.rect = static_cast<RectTransform*>(c);
    if ((k & kCanvas) && !p.canvas) p.canvas = static_cast<Canvas*>(c);
    if ((k & kGraphic) && !p.graphic) p.graphic = static_cast<Graphic*>(c);
    // Rectangle, canvas and graphic are recorded above even when disabled, so a caller that cares
    // must check that itself. The roles below need an enabled component: a disabled first group
    // leaves the slot to a later enabled one.
    if (!c->enabled()) continue;
    if ((k & kGroup) && !p.group) p.group = static_cast<CanvasGroup*>(c);
    if ((k & kLayout) && !p.layout) p.layout = static_cast<LayoutGroup*>(c);
    if ((k & kScroll) && !p.scroll) p.scroll = static_cast<ScrollView*>(c);
    if (k & kHandler) p.handler = true;
  }
  return p;
}

RectTransform* WidgetParts::RectOf(const GameObject& object) {
  auto& comps = object.components();
  for (size_t i = 1; i < comps.size(); ++i)
    if (!comps[i]->destroyed() && (KindOf(*comps[i]) & kRect)) return static_cast<RectTransform*>(comps[i].get());
  return nullptr;
}

}  // namespace fs
