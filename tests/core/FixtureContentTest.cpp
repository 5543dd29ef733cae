// The checker over the whole fixture folder: its maps and missions use the game's types (Map, Portal,
// MissionSO), so this runs with the game linked; the engine's own content tests live with resources.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/resources/ResourceStore.h"
#include "platform/runtime/World.h"
#include "support/FixtureTypes.h"

namespace fs {
namespace {

const std::string kFixtures = std::string(FS_SOURCE_DIR) + "/tests/fixtures/content";

TEST(Content, TheCheckerListsEveryProblemOfTheFolder) {
  World world;
  ResourceStore store{kFixtures};
  const Problems& problems = store.CheckAll();
  std::set<std::string> files;
  for (auto& p : problems.all()) files.insert(p.file);
  EXPECT_EQ(files, (std::set<std::string>{"Broken/Malformed.json", "Broken/Mistakes.json"}));
  EXPECT_EQ(problems.size(), 10u);
}

}  // namespace
}  // namespace fs
