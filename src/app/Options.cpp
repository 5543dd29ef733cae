#include "app/Options.h"

#include <CLI/CLI.hpp>

namespace fs {

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
  CLI::App app{"Five Seals: a third-person action adventure"};
  app.add_flag("--headless", out.headless, "Run without a window or sound device");
  int64_t frames = 0;
  double seconds = 0;
  auto* f = app.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
  auto* s = app.add_option("--seconds", seconds, "Stop after S seconds of game time")->check(CLI::PositiveNumber);
  app.add_option("--seed", out.seed, "Seed of the random generator (the same seed gives the same run)");
  app.add_option("--data-dir", out.dataDir, "Folder of the progress store and the log");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (f->count()) out.frames = frames;
  if (s->count()) out.seconds = seconds;
  return std::nullopt;
}

}  // namespace fs
