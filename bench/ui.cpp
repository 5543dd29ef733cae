// Cost of the interface per frame, headless (goal: 0.2 ms or less for layout and routing).
// - A HUD of 300 widgets (panels with bars, labels, icons and buttons; joystick, swipe area) where
//   20 widgets change each frame (fills, texts, positions, one panel shown or hidden).
// - Layout: the changes and one full layout (what a renderer asks for every frame).
// - LayoutAndRouting: the same plus a frame of input: the joystick finger moves, another finger
//   taps a button (press and release each hit-test the fresh layout).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/SwipeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace fs {
namespace {

struct Hud {
  World world;
  UiSystem& ui = world.GetModule<UiSystem>();
  std::vector<Image*> bars;
  std::vector<Text*> labels;
  std::vector<RectTransform*> markers;
  std::vector<GameObject*> panels;
  int widgets = 0;
  int frame = 0;

  RectTransform* Add(const char* name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* g = world.CreateObject(name, parent);
    auto* r = g->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->sizeDelta = size;
    r->SetAnchoredPosition(pos);
    ++widgets;
    return r;
  }

  Hud() {
    GameObject* canvas = world.CreateObject("HUD");
    canvas->AddComponent<Canvas>()->referenceResolution = {540, 960};
    Transform* root = &canvas->transform();
    RectTransform* swipe = Add("Swipe", root, {0.5f, 0.5f}, {0, 0}, {540, 960});
    swipe->gameObject().AddComponent<Image>()->color = Color::Clear();
    swipe->gameObject().AddComponent<SwipeArea>();
    RectTransform* stick = Add("Joystick", root, {0, 0}, {100, 100}, {160, 160});
    stick->gameObject().AddComponent<Image>();
    stick->gameObject().AddComponent<Joystick>()->handle =
        Add("Handle", &stick->transform(), {0.5f, 0.5f}, {0, 0}, {60, 60});
    // 12 panels of 24 widgets: a row list of 6 entries, each with a bar, a label and a button icon.
    for (int p = 0; widgets < 300; ++p) {
      RectTransform* panel =
          Add("Panel", root, {float(p % 3) / 3.f + 0.16f, float(p / 3) / 4.f + 0.12f}, {0, 0}, {170, 230});
      panel->gameObject().AddComponent<CanvasGroup>();
      panel->gameObject().AddComponent<Image>();
      panel->gameObject().AddComponent<LayoutGroup>()->spacing = 4;
      panels.push_back(&panel->gameObject());
      for (int row = 0; row < 6 && widgets < 300; ++row) {
        RectTransform* r = Add("Row", &panel->transform(), {0.5f, 0.5f}, {0, 0}, {170, 34});
        RectTransform* bar = Add("Bar", &r->transform(), {0, 0.5f}, {60, 0}, {100, 12});
        Image* fill = bar->gameObject().AddComponent<Image>();
        fill->imageType = ImageType::Filled;
        fill->fillMethod = FillMethod::Horizontal;
        fill->raycastTarget = false;
        bars.push_back(fill);
        RectTransform* label = Add("Label", &r->transform(), {0, 0.5f}, {20, 0}, {40, 20});
        Text* t = label->gameObject().AddComponent<Text>();
        t->raycastTarget = false;
        labels.push_back(t);
        RectTransform* icon = Add("Button", &r->transform(), {1, 0.5f}, {-20, 0}, {30, 30});
        icon->gameObject().AddComponent<Image>()->sprite = "icon";
        icon->gameObject().AddComponent<Button>();
        markers.push_back(icon);
      }
    }
    world.Step(1.f / 60.f);
  }

  // 20 widgets change: 8 fills, 6 texts, 5 positions, 1 panel hidden (and the previous one shown again).
  void Change() {
    ++frame;
    for (int i = 0; i < 8; ++i) bars[(frame * 8 + i) % bars.size()]->SetFillAmount(float((frame + i) % 100) / 100.f);
    for (int i = 0; i < 6; ++i) labels[(frame * 6 + i) % labels.size()]->SetText("x " + std::to_string(frame + i));
    for (int i = 0; i < 5; ++i)
      markers[(frame * 5 + i) % markers.size()]->SetAnchoredPosition({-20.f + float(frame % 7), 0});
    // One panel hides while the one hidden last frame comes back: most of the HUD stays shown.
    panels[(frame + panels.size() - 1) % panels.size()]->SetActive(true);
    panels[frame % panels.size()]->SetActive(false);
  }
};

void BM_Hud300_Layout(benchmark::State& state) {
  Hud hud;
  size_t nodes = 0;
  for (auto _ : state) {
    hud.Change();
    nodes = hud.ui.Layout().size();
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["widgets"] = hud.widgets;
  state.counters["nodes_laid_out"] = double(nodes);
}
BENCHMARK(BM_Hud300_Layout)->Unit(benchmark::kMicrosecond);

void BM_Hud300_LayoutAndRouting(benchmark::State& state) {
  Hud hud;
  hud.ui.PointerDown(0, {100, 100});  // the joystick finger stays down
  Vector2 tap = hud.markers[0]->screenRect().center();
  for (auto _ : state) {
    hud.Change();
    hud.ui.Layout();
    hud.ui.PointerMove(0, {100.f + float(hud.frame % 50), 120});
    hud.ui.PointerDown(1, tap);
    hud.ui.PointerUp(1, tap);
  }
  state.counters["widgets"] = hud.widgets;
}
BENCHMARK(BM_Hud300_LayoutAndRouting)->Unit(benchmark::kMicrosecond);

// A key press finds its button: a layout, then the top-most usable button of the action that no
// widget covers (the check walks the nodes above it). Compare with BM_Hud300_Layout.
void BM_Hud300_KeyFindsButton(benchmark::State& state) {
  Hud hud;
  for (RectTransform* m : hud.markers) m->gameObject().GetComponent<Button>()->action = "Use";
  for (auto _ : state) {
    hud.Change();
    benchmark::DoNotOptimize(hud.ui.FindButton("Use"));
  }
  state.counters["widgets"] = hud.widgets;
}
BENCHMARK(BM_Hud300_KeyFindsButton)->Unit(benchmark::kMicrosecond);

// A menu player's focus each frame: the reading order of focusable buttons (every button here).
void BM_Hud300_FocusOrder(benchmark::State& state) {
  Hud hud;
  for (RectTransform* m : hud.markers) m->gameObject().GetComponent<Button>()->focusable = true;
  size_t n = 0;
  for (auto _ : state) {
    hud.Change();
    n = hud.ui.FocusOrder().size();
    benchmark::DoNotOptimize(n);
  }
  state.counters["focusable"] = double(n);
}
BENCHMARK(BM_Hud300_FocusOrder)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
