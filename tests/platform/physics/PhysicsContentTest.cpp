// Physics components authored in templates keep their settings in every copy and simulate.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/ResourceStore.h"
#include "support/Stepping.h"

namespace fs {
namespace {

// Parses a template from JSON text, instantiates it into a world, reads the settings back from the
// copy's components, then steps the world to see that the copy is a live body. The log capture is
// opened before the first parse, so it sees both that the good template logs no error and that the
// later, bad one logs a warning.
TEST(PhysicsContent, TemplateSettingsReachEveryCopy) {
  ResourceStore store(".");
  World world;
  Log::Capture log;
  GameObject* crate = store.ParseTemplate(R"({"template": {"name": "Crate", "position": [0, 5, 0], "components": [
      {"BoxCollider": {"size": [2, 1, 1], "center": [0, 0.5, 0]}},
      {"CapsuleCollider": {"radius": 0.25, "height": 1.5, "direction": 2, "isTrigger": true}},
      {"Rigidbody": {"mass": 3, "useGravity": true, "constraints": ["FreezeRotationX", "FreezeRotationZ"]}}]}})",
                                          "crate.json");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(log.CountLevel(Log::Level::Error), 0);
  GameObject* copy = world.Instantiate(*crate);
  auto* box = copy->GetComponent<BoxCollider>();
  auto* capsule = copy->GetComponent<CapsuleCollider>();
  auto* body = copy->GetComponent<Rigidbody>();
  // The three pointers are dereferenced below, so a missing component has to end the test here.
  ASSERT_TRUE(box && capsule && body);
  EXPECT_EQ(box->size(), Vector3(2, 1, 1));
  EXPECT_EQ(box->center(), Vector3(0, 0.5f, 0));
  EXPECT_FALSE(box->isTrigger());
  EXPECT_TRUE(capsule->isTrigger());
  EXPECT_EQ(capsule->direction(), 2);
  EXPECT_FLOAT_EQ(body->mass(), 3);
  EXPECT_EQ(body->constraints(), kFreezeRotationX | kFreezeRotationZ);
  // 25 steps of 0.02 s are half a second; asking only for y below the authored 5 keeps the check
  // independent of the strength of gravity.
  StepFrames(world, 25, 0.02f);
  EXPECT_LT(copy->transform().position().y, 5.f);  // it falls

  // A setting the component refuses keeps its default, and says why.
  EXPECT_NE(store.ParseTemplate(R"({"template": {"components": [{"SphereCollider": {"radius": -1}}]}})", "bad.json"),
            nullptr);
  // The refused radius still yields a template, so the warning is the only sign of it.
  EXPECT_GE(log.CountLevel(Log::Level::Warning), 1);
}

}  // namespace
}  // namespace fs
