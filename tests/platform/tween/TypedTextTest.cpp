// Typed text: letters without tags, partial texts with balanced tags, and the typing tween.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/TweenFixture.h"
#include "platform/tween/TypedText.h"

namespace fs {
namespace {

TEST(TypedText, TagsAreNotLettersAndEveryPartialTextKeepsThemBalanced) {
  TypedText text("<b>Hi</b> <color=#ff0000>you<size=20>!</size></color><br>ok");
  EXPECT_EQ(text.letterCount(), 9);
  const std::vector<std::string> expected = {
      "",
      "<b>H</b>",
      "<b>Hi</b>",
      "<b>Hi</b> ",
      "<b>Hi</b> <color=#ff0000>y</color>",
      "<b>Hi</b> <color=#ff0000>yo</color>",
      "<b>Hi</b> <color=#ff0000>you</color>",
      "<b>Hi</b> <color=#ff0000>you<size=20>!</size></color>",
      "<b>Hi</b> <color=#ff0000>you<size=20>!</size></color><br>o",
      "<b>Hi</b> <color=#ff0000>you<size=20>!</size></color><br>ok",
  };
  for (int n = 0; n <= 9; ++n) EXPECT_EQ(text.Build(n), expected[static_cast<size_t>(n)]) << n << " letters";
}

TEST(TypedText, PlainAnglesUnclosedTagsAndWideLettersAreHandled) {
  struct Case {
    const char* text;
    bool rich;
    int letters;
    int cut;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"a < b <3", true, 8, 5, "a < b"},                          // not tags
      {"<b>bold and on", true, 11, 4, "<b>bold"},                 // never closed in the text: left as it is
      {"x</i>y", true, 2, 1, "x"},                                // a stray closing tag
      {"<i>caf\xc3\xa9</i>!", true, 5, 4, "<i>caf\xc3\xa9</i>"},  // one letter, two bytes
      {"<b>Hi</b>", false, 9, 4, "<b>H"},                         // rich text off: tags are letters
      {"<B>x</b>y", true, 2, 1, "<B>x</b>"},                      // names match in any case
  };
  for (const Case& c : cases) {
    TypedText text(c.text, c.rich);
    EXPECT_EQ(text.letterCount(), c.letters) << c.text;
    EXPECT_EQ(text.Build(c.cut), c.shown) << c.text;
    EXPECT_EQ(text.Build(c.letters), c.text) << c.text;
  }
}

using TypedTextTween = test::TweenWorld;

TEST_F(TypedTextTween, TypesLetterByLetterAfterItsDelayAndReportsOnlyChanges) {
  std::vector<std::string> shown;
  const std::string line = "<b>Go</b>!";
  const float timePerLetter = 0.125f;
  bool done = false;
  Tweens::Text([&](const std::string& s) { shown.push_back(s); }, line, timePerLetter * 3)
      .SetEase(Ease::Linear)
      .SetDelay(0.25f)
      .OnComplete([&] { done = true; });
  Run(0.1875f);
  EXPECT_TRUE(shown.empty());
  Run(0.0625f);
  EXPECT_EQ(shown, (std::vector<std::string>{""}));  // the delay is over: it starts from empty
  Run(0.375f);
  EXPECT_EQ(shown, (std::vector<std::string>{"", "<b>G</b>", "<b>Go</b>", line}));
  EXPECT_TRUE(done);
  EXPECT_EQ(Tweens::Count(nullptr, TweenKind::Text), 0);
}

}  // namespace
}  // namespace fs
