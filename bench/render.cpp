// Frames per second of the GL renderer on SDL's offscreen driver at 540x960 (Mesa's software
// renderer where there is no GPU): a reference scene of 500 lit primitives, 300 live particles and
// 100 widgets (panels, radial fills and labels), one world step plus one finished frame per
// iteration. Goal: 60 fps or more with the process pinned to 2 cores (taskset -c 0,1).
// The CPU column is the whole process (the software renderer's threads included), which says
// more than the wall time on a busy machine. Skips with a message where no GL context can be made.
// BM_FirstFrame: from opening the window to the first finished frame of that scene, with the
// driver's shader cache off (every program compiled as on a first start; the font atlas cache is
// warm after the first iteration, as on any later start). BM_OffscreenPresent: the resident memory
// the process gains per 100 presented frames on the offscreen driver (flat: frames never pile up).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/backend/sdl/GlRenderer.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/OffscreenGl.h"

namespace fs {
namespace {

void BuildScene(World& world) {
  GameObject* eye = world.CreateObject("Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>()->farClipPlane = 300.f;
  eye->transform().SetPosition({0, 12, -22});
  eye->transform().SetEulerAngles({25, 0, 0});
  // 500 shapes on a 14 x 36 grid, all inside the view, every kind, many colours.
  for (int i = 0; i < 500; ++i) {
    GameObject* o = world.CreateObject("Shape");
    o->transform().SetPosition({float(i % 14) * 1.2f - 7.8f, 0.5f, float(i / 14) * 2.f});
    o->transform().SetEulerAngles({0, float(i * 37 % 360), 0});
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = static_cast<PrimitiveType>(i % 6);  // cube .. plane would hide others: keep to the first six
    if (r->mesh == PrimitiveType::Plane) r->mesh = PrimitiveType::Torus;
    r->SetColor({float(i % 7) / 7.f, float(i % 11) / 11.f, float(i % 13) / 13.f, 1.f});
  }
  GameObject* fx = world.CreateObject("Fountain");
  fx->transform().SetPosition({0, 1, 10});
  fx->transform().SetEulerAngles({-90, 0, 0});
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->emissionRate = 150.f;
  ps->startLifetime = 2.f;  // 150 per second for 2 seconds: 300 alive
  ps->maxParticles = 300;
  ps->gravityModifier = 0.5f;
  ps->startSize = 0.4f;
  ps->startSpeed = 8.f;
  GameObject* canvasObject = world.CreateObject("Canvas");
  canvasObject->AddComponent<Canvas>()->referenceResolution = {540, 960};
  for (int i = 0; i < 100; ++i) {
    GameObject* w = world.CreateObject("Widget", &canvasObject->transform());
    auto* rect = w->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->sizeDelta = {90, 40};
    w->transform().SetLocalPosition({50.f + float(i % 5) * 105.f, 40.f + float(i / 5) * 45.f, 0});
    if (i % 3 == 2) {
      auto* t = w->AddComponent<Text>();
      t->text = "Coins " + std::to_string(i * 17);
      t->fontSize = 20;
    } else {
      auto* img = w->AddComponent<Image>();
      img->color = {0.2f, 0.3f, 0.5f, 0.8f};
      img->sprite = i % 3 == 0 ? "panel" : "";
      if (i % 3 == 1) {
        img->imageType = ImageType::Filled;
        img->fillAmount = 0.7f;
      }
    }
  }
}

void BM_RenderReferenceScene(benchmark::State& state) {
  OffscreenGl gl;
  std::string error;
  if (!gl.Open(540, 960, error)) {
    state.SkipWithError(("no GL context on the offscreen driver: " + error).c_str());
    return;
  }
  if (!gl.rendererError().empty()) {
    state.SkipWithError(gl.rendererError().c_str());
    return;
  }
  SdlWindow& window = gl.window();
  GlRenderer& renderer = gl.renderer();
  World world;
  world.SetScreenSize(window.drawableWidth(), window.drawableHeight());
  BuildScene(world);
  for (int i = 0; i < 150; ++i) world.Step(1.f / 60.f);  // the fountain fills up
  // One frame first: the driver compiles what the scene draws with (BM_FirstFrame measures that).
  renderer.Render(world, window.drawableWidth(), window.drawableHeight());
  window.Finish();
  for (auto _ : state) {
    world.Step(1.f / 60.f);
    renderer.Render(world, window.drawableWidth(), window.drawableHeight());
    window.Finish();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["shapes"] = renderer.stats().shapes;
  state.counters["particles"] = renderer.stats().particles;
  state.counters["widgets"] = renderer.stats().widgets;
  state.counters["draws"] = renderer.stats().drawCalls;
}
BENCHMARK(BM_RenderReferenceScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_FirstFrame(benchmark::State& state) {
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  std::string pattern = (std::filesystem::temp_directory_path() / "fs-bench-XXXXXX").string();
  std::string cache = mkdtemp(pattern.data()) ? pattern : "";
  for (auto _ : state) {
    SdlWindow window;
    WindowConfig config;
    config.videoDriver = "offscreen";
    config.vsync = false;
    std::string error;
    if (!window.Open(config, error)) {
      state.SkipWithError(("no GL context on the offscreen driver: " + error).c_str());
      break;
    }
    GlRenderer renderer(window.gles());
    renderer.SetCacheFolder(cache);
    if (!renderer.Init(error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.PauseTiming();
    World world;
    world.SetScreenSize(window.drawableWidth(), window.drawableHeight());
    BuildScene(world);
    world.Step(1.f / 60.f);
    state.ResumeTiming();
    renderer.Render(world, window.drawableWidth(), window.drawableHeight());
    window.Finish();
  }
  std::error_code ec;
  if (!cache.empty()) std::filesystem::remove_all(cache, ec);
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(5);

long ResidentKb() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * 4;
}

void BM_OffscreenPresent(benchmark::State& state) {
  OffscreenGl gl;
  std::string error;
  if (!gl.Open(540, 960, error)) {
    state.SkipWithError(("no GL context on the offscreen driver: " + error).c_str());
    return;
  }
  if (!gl.rendererError().empty()) {
    state.SkipWithError(gl.rendererError().c_str());
    return;
  }
  SdlWindow& window = gl.window();
  GlRenderer& renderer = gl.renderer();
  World world;
  world.SetScreenSize(window.drawableWidth(), window.drawableHeight());
  BuildScene(world);
  auto frame = [&] {
    world.Step(1.f / 60.f);
    renderer.Render(world, window.drawableWidth(), window.drawableHeight());
    window.Present();
  };
  for (int i = 0; i < 60; ++i) frame();  // the driver's buffers settle
  long before = ResidentKb();
  int64_t frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["kb_per_100_frames"] = double(ResidentKb() - before) * 100.0 / double(std::max<int64_t>(frames, 1));
}
BENCHMARK(BM_OffscreenPresent)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(600);

}  // namespace
}  // namespace fs

BENCHMARK_MAIN();
