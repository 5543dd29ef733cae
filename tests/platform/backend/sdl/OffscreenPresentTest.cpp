// Presenting on the offscreen driver keeps at most one frame in flight: nothing waits for a display
// there, and frames that pile up unfinished in the driver grew its memory without limit. The test
// speaks GL itself (it checks the SDL backend): a query records the first frame's work, and once the
// second frame is presented its result must be there without waiting. Skips where no window can be made.
#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/sdl/DriverAllocations.h"
#include "platform/backend/sdl/GlApi.h"
#include "platform/backend/sdl/SdlWindow.h"

namespace fs {
namespace {

TEST(OffscreenPresent, TheFrameBeforeIsFinishedWhenAFrameIsPresented) {
  DriverAllocations paused;
  WindowConfig config;
  config.width = 64;
  config.height = 64;
  config.videoDriver = "offscreen";
  config.vsync = false;
  std::string error;
  auto window = std::make_unique<SdlWindow>();
  if (!window->Open(config, error)) GTEST_SKIP() << "no window on SDL's offscreen driver here: " << error;
  GLuint query = 0;
  glGenQueries(1, &query);
  glBeginQuery(GL_TIME_ELAPSED, query);
  glClearColor(0.2f, 0.4f, 0.6f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  glEndQuery(GL_TIME_ELAPSED);
  window->Present();
  GLuint available = 0;
  glClear(GL_COLOR_BUFFER_BIT);
  window->Present();
  glGetQueryObjectuiv(query, GL_QUERY_RESULT_AVAILABLE, &available);
  EXPECT_EQ(available, GLuint(GL_TRUE));
  glDeleteQueries(1, &query);
}

}  // namespace
}  // namespace fs
