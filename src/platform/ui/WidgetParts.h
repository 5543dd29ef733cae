#pragma once
// WidgetParts: the widget components of one object, found in one pass over its components (the
// type of each component is classified once and remembered, so layout never repeats dynamic casts).
namespace fs {

class GameObject;
class RectTransform;
class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class ScrollView;
class PointerHandler;

struct WidgetParts {
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;   // first enabled one
  Graphic* graphic = nullptr;     // first one
  LayoutGroup* layout = nullptr;  // first enabled one
  ScrollView* scroll = nullptr;   // first enabled one
  bool handler = false;           // some enabled PointerHandler is on the object

  static WidgetParts Of(const GameObject& object);
  static RectTransform* RectOf(const GameObject& object);
};

}  // namespace fs
