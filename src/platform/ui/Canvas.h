#pragma once
// Canvas: the root of a widget tree. A screen-space canvas covers the screen (its rectangle is the
// screen, in canvas units); a world-space canvas is placed in the scene by its object's transform,
// its size and pivot come from its RectTransform, and its units are the object's local units.
// With a reference resolution, canvas units scale with the screen (matching width, height or
// between), so a layout made for 540x960 fits any screen.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

namespace fs {

class Canvas final : public Component {
 public:
  // ---- designer fields
  RenderMode renderMode = RenderMode::ScreenSpace;
  int sortOrder = 0;                  // higher draws later (on top) and is hit first
  Vector2 referenceResolution{0, 0};  // 0: one canvas unit per pixel
  float matchWidthOrHeight = 0.f;     // 0 follows the width, 1 the height
  // Above 0: a screen wider than this (width / height) lays the canvas out in a column of this
  // aspect, as tall as the screen and centred, scaled by the column (so by the screen's height):
  // a portrait layout keeps its shape and margins in a landscape window.
  float maxAspect = 0.f;

  // ---- life cycle
  void OnEnable() override;
  void OnDisable() override;

  // ---- layout
  // Screen pixels per canvas unit (1 for world-space canvases).
  float ScaleFactor() const;
  // No canvas above it: it roots its own tree.
  bool isRootCanvas() const;
  // The frame its children are placed in.
  UiFrame RootFrame() const;
  // The screen pixels the canvas lays out in: the screen, or the centred column (see maxAspect).
  Vector2 LayoutArea() const;
  // Order among canvases with the same sortOrder (when it was enabled).
  uint64_t enableOrder() const { return _enableOrder; }

 private:
  uint64_t _enableOrder = 0;
};

}  // namespace fs
