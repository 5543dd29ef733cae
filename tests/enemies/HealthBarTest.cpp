// The health bar on the game's own template: tick marks, fills that follow the value (clamped, and
// empty for a bar of no maximum), the trailing fill, the scale punch and the fade.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "enemies/HealthBar.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Stepping.h"

namespace fs {
namespace {

const std::string kContent = std::string(FS_SOURCE_DIR) + "/content";

struct BarRun {
  ResourceStore store{kContent};
  World world;
  GameObject* holder = nullptr;
  HealthBar* bar = nullptr;

  // The bar is made under an inactive holder so its fields can be set before it wakes.
  explicit BarRun(bool useFollowFill = true, bool shakeScale = false) {
    holder = world.CreateObject("Holder");
    holder->SetActive(false);
    const GameObject* original = store.Load<GameObject>("UI/HealthBar");
    GameObject* copy = original ? world.Instantiate(*original, &holder->transform()) : nullptr;
    bar = copy ? copy->GetComponent<HealthBar>() : nullptr;
    if (!bar) return;
    bar->useFollowFill = useFollowFill;
    bar->shakeScale = shakeScale;
    holder->SetActive(true);
  }
  void Play(float seconds) { StepSeconds(world, seconds); }
  // Anchor x of every mark, in order.
  std::vector<float> Marks() const {
    std::vector<float> xs;
    Transform* parent = bar->measuresParent.Get();
    for (int i = 0; i < parent->childCount(); ++i) {
      GameObject& o = parent->GetChild(i)->gameObject();
      if (&o == bar->measureTemplate.Get()) continue;
      RectTransform* rt = o.GetComponent<RectTransform>();
      EXPECT_EQ(rt->anchorMin.x, rt->anchorMax.x);
      EXPECT_EQ(rt->anchorMin.y, 0.f);
      EXPECT_EQ(rt->anchorMax.y, 1.f);
      EXPECT_TRUE(o.activeSelf());
      xs.push_back(rt->anchorMin.x);
    }
    return xs;
  }
};

TEST(HealthBar, SetupPlacesAMarkEveryMeasureBeforeTheEnd) {
  struct Case {
    float perMeasure, max;
    std::vector<float> marks;
  };
  const Case cases[] = {
      {10, 30, {1.f / 3, 2.f / 3}},
      {10, 25, {0.4f, 0.8f}},
      {3, 10, {0.3f, 0.6f, 0.9f}},
      {1, 3, {1.f / 3, 2.f / 3}},  // 3 x (1/3) rounds to just above or below 1: no mark on the edge
      {0.1f, 0.3f, {1.f / 3, 2.f / 3}},
      {10, 10, {}},  // one segment: no mark
      {10, 5, {}},
      {0, 10, {}},  // no spacing: no marks (and no endless loop)
      {-1, 10, {}},
      {10, 0, {}},  // no maximum
      {10, -5, {}},
      {10, std::numeric_limits<float>::infinity(), {}},
  };
  BarRun run;
  ASSERT_TRUE(run.bar);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "one mark every " << c.perMeasure << " of " << c.max);
    run.bar->hpPerMeasure = c.perMeasure;
    run.bar->Setup(c.max);
    std::vector<float> xs = run.Marks();
    ASSERT_EQ(xs.size(), c.marks.size());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.marks[i], 1e-5f);
    EXPECT_EQ(run.bar->measureCount(), static_cast<int>(c.marks.size()));
    // The template survives every layout, hidden.
    ASSERT_TRUE(run.bar->measureTemplate);
    EXPECT_FALSE(run.bar->measureTemplate->activeSelf());
  }
}

TEST(HealthBar, AVeryFineSpacingStopsAtTheMostMarksWithOneWarning) {
  Log::Capture log;
  BarRun run;
  run.bar->hpPerMeasure = 1;
  run.bar->Setup(100000);
  EXPECT_EQ(run.bar->measureCount(), HealthBar::kMaxMeasures);
  int warnings = 0;
  for (auto& l : log.lines()) warnings += l.text.find("at most") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST(HealthBar, TheFillsGoToTheValueAndStayWithinTheBar) {
  struct Case {
    float max, current, fill;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {10, 5, 0.5f}, {10, 10, 1}, {10, 0, 0}, {10, -3, 0},  // health below zero shows an empty bar
      {10, 15, 1},                                          // never more than full
      {0, 5, 0},     {0, 0, 0},   {-5, 3, 0},               // no maximum: empty, not a division by zero
      {10, nan, 0},  {nan, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " of " << c.max);
    BarRun run;
    run.bar->UpdateBar(c.max, c.current);
    run.Play(0.15f);
    EXPECT_FLOAT_EQ(run.bar->directFill->fillAmount, c.fill);
    run.Play(1.f);
    EXPECT_FLOAT_EQ(run.bar->followFill->fillAmount, c.fill);
  }
}

TEST(HealthBar, TheFollowFillTrailsHalfASecondBehind) {
  BarRun run;
  run.bar->UpdateBar(10, 4);
  run.Play(0.05f);
  EXPECT_NEAR(run.bar->directFill->fillAmount, 0.7f, 0.05f);  // linear over 0.1 s
  run.Play(0.1f);
  EXPECT_FLOAT_EQ(run.bar->directFill->fillAmount, 0.4f);
  run.Play(0.4f);  // 0.55 s: the follow fill still waits
  EXPECT_FLOAT_EQ(run.bar->followFill->fillAmount, 1.f);
  run.Play(0.3f);  // 0.85 s: done (0.1 + 0.5 + 0.15)
  EXPECT_FLOAT_EQ(run.bar->followFill->fillAmount, 0.4f);
  // A new value stops the running fill tween and starts from where it is.
  run.bar->UpdateBar(10, 9);
  run.Play(0.2f);
  EXPECT_FLOAT_EQ(run.bar->directFill->fillAmount, 0.9f);
}

TEST(HealthBar, AnUnusedFollowFillIsSwitchedOffAndBothStartFull) {
  BarRun run(false);
  EXPECT_FALSE(run.bar->followFill->enabled());
  EXPECT_FLOAT_EQ(run.bar->directFill->fillAmount, 1.f);
  EXPECT_FLOAT_EQ(run.bar->followFill->fillAmount, 1.f);
  BarRun used(true);
  EXPECT_TRUE(used.bar->followFill->enabled());
}

TEST(HealthBar, TheScalePunchStartsSmallAndEndsWhereItStarted) {
  BarRun run(true, true);
  run.bar->UpdateBar(10, 5);
  EXPECT_FLOAT_EQ(run.bar->transform().localScale().x, 0.01f);
  run.Play(0.05f);
  EXPECT_NE(run.bar->transform().localScale().x, 0.01f);
  run.Play(0.3f);
  EXPECT_FLOAT_EQ(run.bar->transform().localScale().y, 0.01f);
  BarRun still(true, false);
  still.bar->UpdateBar(10, 5);
  EXPECT_FLOAT_EQ(still.bar->transform().localScale().x, 1.f);
}

TEST(HealthBar, FadeBarFadesTheWholeBarOut) {
  BarRun run;
  run.bar->FadeBar();
  run.Play(0.6f);
  EXPECT_FLOAT_EQ(run.bar->canvasGroup->alpha, 0.f);
}

}  // namespace
}  // namespace fs
