// Widget tweens: they drive the widget's own setters, can be killed by kind, and die with the widget.
#include <gtest/gtest.h>

#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTweens.h"
#include "support/Stepping.h"

namespace fs {
namespace {

// Runs tweens against an image under a canvas and reads the results off the widget's own fields.
// SetUp rebuilds that pair for each test, and Play moves the world forward so running tweens
// advance. The image belongs to the world, so once a test destroys it the pointer must not be used
// again.
struct WidgetTween : ::testing::Test {
  World world;
  GameObject* canvas = world.CreateObject("Canvas");
  Image* image = nullptr;
  void SetUp() override {
    canvas->AddComponent<Canvas>();
    image = world.CreateObject("Image", &canvas->transform())->AddComponent<Image>();
  }
  void Play(float seconds) { StepSeconds(world, seconds, 50.f); }
};

TEST_F(WidgetTween, FillAndFadeRunLinearlyAndKillByKindLeavesTheOther) {
  image->SetFillAmount(0.f);
  WidgetTweens::Fill(*image, 1.f, 1.f).SetEase(Ease::Linear);
  WidgetTweens::Fade(*image, 0.f, 1.f).SetEase(Ease::Linear);
  Play(0.5f);
  EXPECT_NEAR(image->fillAmount, 0.5f, 0.03f);
  EXPECT_NEAR(image->color.a, 0.5f, 0.03f);
  // Both tweens target the same image, so a count of 1 means the kind picked out the fade and left
  // the fill running.
  EXPECT_EQ(Tweens::Kill(image, TweenKind::Fade), 1);
  float alpha = image->color.a;
  Play(1.f);
  EXPECT_FLOAT_EQ(image->fillAmount, 1.f);
  EXPECT_FLOAT_EQ(image->color.a, alpha);  // stopped where it was
}

TEST_F(WidgetTween, ATweenDiesSilentlyWithItsWidget) {
  bool completed = false;
  WidgetTweens::Color(*image, Color::Black(), 0.5f).OnComplete([&] { completed = true; });
  Play(0.1f);
  world.Destroy(&image->gameObject());
  // The tween would have ended at 0.5 s. Running to 1.1 s means a survivor would have called back
  // by now.
  Play(1.f);
  EXPECT_FALSE(completed);
}

TEST_F(WidgetTween, TypedTextRevealsLettersOverTheDuration) {
  Text* text = world.CreateObject("Text", &canvas->transform())->AddComponent<Text>();
  WidgetTweens::Type(*text, "Hello", 1.f).SetEase(Ease::Linear);
  EXPECT_FLOAT_EQ(text->typedProgress(), 0.f);
  Play(0.5f);
  EXPECT_NEAR(text->typedProgress(), 0.5f, 0.03f);
  Play(0.6f);
  EXPECT_FLOAT_EQ(text->typedProgress(), 1.f);
}

}  // namespace
}  // namespace fs
