// Footsteps by the ground under the body: tags to ground names, the clip weight that may step, the
// ray that finds the ground (and no sound without one), the clip numbers and pitches, and the walk
// cycle of the real rig stepping on the floor.
#include <gtest/gtest.h>

#include <set>

#include "platform/animation/AnimationEvents.h"
#include "platform/physics/BoxCollider.h"
#include "player/MotorStage.h"
#include "presentation/AnimationSound.h"

namespace fs::test {
namespace {

TEST(AnimationSound, GroundNamesComeFromTheTag) {
  World world;
  const std::pair<const char*, const char*> cases[] = {
      {"Concrete", "Concrete"}, {"Wood", "Wood"}, {"Stone", "Stone"},       {"Grass", "Grass"},
      {"Sand", "Sand"},         {"Snow", "Snow"}, {"Untagged", "Concrete"}, {"Ground", "Concrete"},
      {"snow", "Concrete"},     {"", "Concrete"}, {"Player", "Concrete"},
  };
  for (auto [tag, ground] : cases) {
    GameObject* g = world.CreateObject("Ground");
    g->SetTag(tag);
    EXPECT_EQ(AnimationSound::GroundTypeName(g->AddComponent<BoxCollider>()), ground) << "tag '" << tag << "'";
  }
  EXPECT_EQ(AnimationSound::GroundTypeName(nullptr), "Concrete");
}

// A body with its footsteps over a tagged floor whose top is at y = 0, and the sound service.
struct AnimationSoundSteps : ::testing::Test {
  ResourceStore store{kGameContent};
  World world;
  GameObject* floor = nullptr;
  GameObject* body = nullptr;
  AnimationSound* sound = nullptr;
  AudioSource* first = nullptr;

  void SetUp() override {
    OVBootstrapper::ExecuteOVManager(world);
    floor = world.CreateObject("Floor");
    floor->SetTag("Snow");
    floor->transform().SetPosition({0.f, -0.5f, 0.f});
    floor->AddComponent<BoxCollider>()->SetSize({20.f, 1.f, 20.f});
    body = world.CreateObject("Body");
    sound = body->AddComponent<AnimationSound>();
  }
  AudioSource* Pool(int n) const {
    return OVManager::instance->soundManager->GetEffectAudioSource(std::string(SoundManager::kSourcePrefix) +
                                                                   "Footstep" + std::to_string(n));
  }
  // One footstep of a clip with this weight; what the pool started (its sources stopped first).
  std::string Step(float weight, float* pitch = nullptr) {
    for (int n = 1; n <= SoundManager::kPoolSize && first; ++n) Pool(n)->Stop();
    AnimationEvent e;
    e.operation = "Footstep";
    e.weight = weight;
    sound->Footstep(e);
    if (!first) {
      SoundManager* s = OVManager::instance->soundManager.Get();
      if (!s->HasElement(std::string(SoundManager::kSourcePrefix) + "Footstep1")) return "";
      first = Pool(1);
    }
    if (!first->isPlaying() || !first->clip) return "";
    if (pitch) *pitch = first->pitch;
    return first->clip->name();
  }
};

TEST_F(AnimationSoundSteps, OnlyTheDominantClipSteps) {
  EXPECT_EQ(Step(0.49f), "");
  EXPECT_EQ(Step(0.f), "");
  EXPECT_EQ(Step(0.5f).rfind("Footstep_Snow", 0), 0u);
  EXPECT_EQ(Step(1.f).rfind("Footstep_Snow", 0), 0u);
}

TEST_F(AnimationSoundSteps, TheGroundIsLookedForUpToTwoUnitsBelowTheBody) {
  // The ray starts 1 above the body and reaches 3 down: ground up to 2 below the feet is found.
  const std::pair<float, bool> cases[] = {{0.f, true}, {1.9f, true}, {2.1f, false}, {10.f, false}};
  for (auto [height, heard] : cases) {
    body->transform().SetPosition({0.f, height, 0.f});
    EXPECT_EQ(!Step(1.f).empty(), heard) << "body " << height << " above the floor";
  }
  // Off the floor's edge: nothing below, no sound.
  body->transform().SetPosition({15.f, 0.f, 0.f});
  EXPECT_EQ(Step(1.f), "");
  // Untagged ground sounds like concrete.
  body->transform().SetPosition({0.f, 0.f, 0.f});
  floor->SetTag("Untagged");
  EXPECT_EQ(Step(1.f).rfind("Footstep_Concrete", 0), 0u);
}

TEST_F(AnimationSoundSteps, FourClipsAndPitchesBetweenPointEightAndOnePointTwo) {
  std::set<std::string> clips;
  float low = 10, high = 0;
  for (int i = 0; i < 80; ++i) {
    float pitch = 0;
    clips.insert(Step(1.f, &pitch));
    low = std::min(low, pitch);
    high = std::max(high, pitch);
  }
  EXPECT_EQ(clips, (std::set<std::string>{"Footstep_Snow1", "Footstep_Snow2", "Footstep_Snow3", "Footstep_Snow4"}));
  EXPECT_GE(low, 0.8f);
  EXPECT_LT(low, 0.85f);
  EXPECT_LE(high, 1.2f);
  EXPECT_GT(high, 1.15f);
}

TEST(AnimationSoundOnTheRig, TheWalkCycleStepsOnTheFloor) {
  MotorStage stage({.sound = true});
  ASSERT_TRUE(stage.Land());
  stage.Stick({0.f, 0.5f});  // a half stick: the walk clip leads the blend
  stage.Seconds(3.f);
  std::set<std::string> heard;
  for (int n = 1; n <= SoundManager::kPoolSize; ++n)
    if (AudioSource* a = stage.PoolSource("Footstep", n); a && a->clip) heard.insert(a->clip->name().substr(0, 17));
  EXPECT_EQ(heard, (std::set<std::string>{"Footstep_Concrete"}));
}

}  // namespace
}  // namespace fs::test
