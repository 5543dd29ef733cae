// Widgets: rectangle placement, fill geometry, rich text runs and typed progress, layout of rows,
// scroll views, and widgets authored as content.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/resources/ResourceStore.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace fs {
namespace {

// Rect x and y are the lower-left corner, with y growing upwards. The tolerance of a thousandth
// absorbs float rounding from scaling, and each side is checked on its own so a failure shows
// which one is off.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

// Gives each test a fresh world with one canvas on the default 540 x 960 screen, which the
// expected numbers below rely on. The world must stay declared before the canvas pointer, because
// the pointer's initialiser creates its object in that world.
struct Widgets : ::testing::Test {
  World world;
  GameObject* canvas = world.CreateObject("Canvas");
  void SetUp() override { canvas->AddComponent<Canvas>(); }
  // Without a parent the new rectangle hangs directly under the canvas. Its anchors and pivot
  // start at the centre, so tests set only what differs from that.
  RectTransform* Rt(const char* name, Transform* parent = nullptr) {
    GameObject* g = world.CreateObject(name, parent ? parent : &canvas->transform());
    return g->AddComponent<RectTransform>();
  }
};

TEST_F(Widgets, AnchorsPivotScaleAndScreenPoints) {
  // A health-bar mark anchored at 30% along its bar, full height.
  RectTransform* bar = Rt("Bar");
  // Both anchors sit at the middle of the screen's top edge, so the size is absolute. The pivot
  // lands at x 270 and y 960 - 20 = 940; half of 400 to the left gives 70, and 40 down gives 900.
  bar->anchorMin = bar->anchorMax = Vector2(0.5f, 1.f);
  bar->pivot = Vector2(0.5f, 1.f);
  bar->sizeDelta = {400, 40};
  bar->SetAnchoredPosition({0, -20});
  ExpectRect(bar->screenRect(), 70, 900, 400, 40);
  RectTransform* mark = Rt("Mark", &bar->transform());
  // Equal x anchors make the width come from sizeDelta alone, while y anchors of 0 and 1 stretch
  // the mark over the bar, so a zero sizeDelta.y still gives height 40. The centred pivot takes
  // off half the width, hence the 2 in the expected x.
  mark->SetAnchors({0.3f, 0.f}, {0.3f, 1.f});
  mark->sizeDelta = {4, 0};
  ExpectRect(mark->screenRect(), 70 + 120 - 2, 900, 4, 40);

  // Scale and screen <-> local points go through the pivot.
  bar->transform().SetLocalScale({2, 2, 1});
  // The pivot at (270, 940) stays put while the size doubles: 270 - 400 = -130 and 940 - 80 = 860.
  ExpectRect(bar->screenRect(), -130, 860, 800, 80);
  Vector2 local;
  // Local points are measured from the pivot in unscaled units: (900 - 940) / 2 = -20. Converting
  // back must give the starting point.
  ASSERT_TRUE(bar->ScreenPointToLocalPoint({270, 900}, local));
  EXPECT_NEAR(local.x, 0.f, 1e-4f);
  EXPECT_NEAR(local.y, -20.f, 1e-4f);
  Vector2 back = bar->LocalPointToScreenPoint(local);
  EXPECT_NEAR(back.x, 270.f, 1e-4f);
  EXPECT_NEAR(back.y, 900.f, 1e-4f);

  // Moving by screen position lands the pivot there.
  RectTransform* indicator = Rt("Lock");
  indicator->SetPosition({123, 456});
  EXPECT_NEAR(indicator->position().x, 123.f, 1e-3f);
  EXPECT_NEAR(indicator->position().y, 456.f, 1e-3f);
  // The anchored position is counted from the anchor, here the canvas centre at x 270, not from
  // the screen's corner.
  EXPECT_NEAR(indicator->anchoredPosition().x, 123.f - 270.f, 1e-3f);

  // A collapsed widget converts nothing.
  bar->transform().SetLocalScale({0, 0, 1});
  // A zero scale cannot be inverted, so the call must report failure through its result; callers
  // have to check it before using the output point.
  EXPECT_FALSE(bar->ScreenPointToLocalPoint({270, 900}, local));
}

TEST_F(Widgets, ReferenceResolutionScalesTheCanvas) {
  Canvas* c = canvas->GetComponent<Canvas>();
  c->referenceResolution = {540, 960};
  // Twice the reference in both directions, so the scale is 2 whichever side is matched, and every
  // layout unit covers two pixels.
  world.SetScreenSize(1080, 1920);
  RectTransform* r = Rt("Box");
  r->anchorMin = r->anchorMax = Vector2(0.f);
  r->pivot = Vector2(0.f);
  r->sizeDelta = {100, 50};
  r->SetAnchoredPosition({10, 10});
  ExpectRect(r->screenRect(), 20, 20, 200, 100);
  // A wider screen matched on height keeps the height of the layout.
  world.SetScreenSize(1080, 960);
  // With the weight at 1 only the height counts: 960 / 960 = 1, where the width alone would give
  // 2. Changing the setting after an earlier rectangle was read must still affect the next read.
  c->matchWidthOrHeight = 1.f;
  ExpectRect(r->screenRect(), 10, 10, 100, 50);
}

// A canvas with a most aspect lays a wider screen out in a centred column, scaled by the height;
// a screen as narrow or narrower is laid out as before.
TEST_F(Widgets, AMostAspectKeepsAPortraitColumnInTheMiddleOfAWideScreen) {
  Canvas* c = canvas->GetComponent<Canvas>();
  c->referenceResolution = {540, 960};
  // The same ratio as the reference resolution, 540 / 960, so a screen of exactly that shape needs
  // no side margins.
  c->maxAspect = 0.5625f;
  RectTransform* r = Rt("Corner");  // bottom-right corner, 24 units in
  r->anchorMin = r->anchorMax = Vector2(1.f, 0.f);
  r->pivot = Vector2(1.f, 0.f);
  r->sizeDelta = {100, 50};
  r->SetAnchoredPosition({-24, 24});
  struct Case {
    int w, h;
    float left, column;  // where the column starts and its width, in screen pixels
  };
  // The column and its left edge are whole pixels, rounded down. For 1280 x 720 the column is 720
  // * 0.5625 = 405 and the margin 437.5 becomes 437; for 800 x 600, 337.5 becomes 337 and 231.5
  // becomes 231.
  for (Case k : {Case{540, 960, 0, 540}, Case{1080, 1920, 0, 1080}, Case{1080, 2340, 0, 1080},
                 Case{1280, 720, 437, 405}, Case{800, 600, 231, 337}, Case{960, 960, 210, 540}}) {
    SCOPED_TRACE(testing::Message() << k.w << "x" << k.h);
    world.SetScreenSize(k.w, k.h);
    // The scale follows the rounded column: at 800 x 600 it is 337 / 540, about 0.6241, not 600 /
    // 960 = 0.625. The check below is tight enough to tell them apart.
    float scale = k.column / 540.f;  // by the width on a phone, by the height on a wider screen
    EXPECT_NEAR(c->ScaleFactor(), scale, 1e-4f);
    EXPECT_NEAR(c->LayoutArea().x, k.column, 1e-3f);
    Rect box = r->screenRect();
    // The inset is measured from the column's right edge, not the screen's. At 1280 x 720 the
    // scale is 0.75, so the box ends at 437 + 405 - 18 = 824.
    EXPECT_NEAR(box.x + box.width, k.left + k.column - 24.f * scale, 0.01f);
    EXPECT_NEAR(box.y, 24.f * scale, 0.01f);
    EXPECT_NEAR(box.width, 100.f * scale, 0.01f);
  }
}

TEST(WorldCanvas, LaysOutInItsOwnUnitsAndTakesNoPointers) {
  World world;
  GameObject* bar = world.CreateObject("EnemyBar");
  bar->transform().SetPosition({0, 2, 0});
  bar->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  bar->AddComponent<RectTransform>()->sizeDelta = {2, 0.25f};
  GameObject* fill = world.CreateObject("Fill", &bar->transform());
  RectTransform* r = fill->AddComponent<RectTransform>();
  r->SetAnchors({0, 0}, {0.5f, 1});
  r->sizeDelta = {0, 0};
  fill->AddComponent<Image>();
  UiSystem& ui = world.GetModule<UiSystem>();
  const auto& nodes = ui.Layout();
  // One node for the canvas object's own rectangle and one for its child, parent first, so index 1
  // is the fill.
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_TRUE(nodes[1].worldSpace);
  // The canvas is 2 x 0.25 around its centre, and the fill takes its left half. The object's
  // height of 2 in the world does not show up in these bounds.
  ExpectRect(nodes[1].bounds, -1, -0.125f, 1, 0.25f);
  // The point lies inside the fill's bounds, so the null result comes from the canvas being in
  // world space and not from a miss.
  EXPECT_EQ(ui.Raycast({-0.5f, 0.f}), nullptr);
}

TEST(ImageFill, RadialFillCoversTheExpectedAngle) {
  // Angles in uv space, counter-clockwise from +u; clockwise sweeps are negative.
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 center;
    // Both in degrees. The sweep is the fill amount times the method's full angle (360, 180 or
    // 90), negative when clockwise.
    float start, sweep;
    Vector2 inside, outside;
  };
  // In the first row a quarter of 360 degrees runs clockwise from 90 down to 0. The point (0.8,
  // 0.8) lies at 45 degrees from the centre and is filled; (0.2, 0.8) lies at 135 and is not.
  const Case cases[] = {
      {FillMethod::Radial360, 2, true, 0.25f, {0.5f, 0.5f}, 90, -90, {0.8f, 0.8f}, {0.2f, 0.8f}},  // top, clockwise: to
                                                                                                   // the right
      {FillMethod::Radial360, 0, false, 0.5f, {0.5f, 0.5f}, 270, 180, {0.9f, 0.5f}, {0.1f, 0.5f}},  // bottom, ccw:
                                                                                                    // right half
      {FillMethod::Radial360, 0, true, 0.75f, {0.5f, 0.5f}, 270, -270, {0.1f, 0.5f}, {0.8f, 0.2f}},
      {FillMethod::Radial360, 1, true, 1.f, {0.5f, 0.5f}, 0, -360, {0.5f, 0.4f}, {-1, -1}},
      {FillMethod::Radial180, 0, true, 0.5f, {0.5f, 0.f}, 180, -90, {0.1f, 0.5f}, {0.9f, 0.5f}},  // bottom edge, from
                                                                                                  // the left
      {FillMethod::Radial90, 0, false, 0.5f, {0.f, 0.f}, 0, 45, {0.9f, 0.1f}, {0.1f, 0.9f}},  // lower-left corner, ccw
                                                                                              // from +u
      {FillMethod::Radial90, 2, true, 1.f / 3, {1.f, 1.f}, 270, -30, {0.9f, 0.1f}, {0.1f, 0.9f}},  // upper-right corner
  };
  // One image serves all the rows, so the loop sets method, origin, direction and amount each time
  // and nothing carries over from the row before.
  World world;
  GameObject* g = world.CreateObject("Wipe");
  Image* img = g->AddComponent<Image>();
  img->imageType = ImageType::Filled;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount);
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->SetFillAmount(c.amount);
    RadialFill arc = img->FillArc();
    EXPECT_NEAR(arc.center.x, c.center.x, 1e-5f);
    EXPECT_NEAR(arc.center.y, c.center.y, 1e-5f);
    EXPECT_NEAR(arc.startAngle, c.start, 1e-3f);
    EXPECT_NEAR(arc.sweep, c.sweep, 1e-3f);
    EXPECT_TRUE(img->IsFilledAt(c.inside));
    // A negative x marks a row with no outside point: a full circle leaves nothing unfilled to
    // probe.
    if (c.outside.x >= 0) {
      EXPECT_FALSE(img->IsFilledAt(c.outside));
    }
  }
  img->SetFillAmount(0.f);
  EXPECT_FALSE(img->IsFilledAt({0.5f, 0.9f}));
  img->SetFillAmount(7.f);  // clamped
  EXPECT_EQ(img->fillAmount, 1.f);

  img->fillMethod = FillMethod::Horizontal;
  img->fillOrigin = 1;
  img->SetFillAmount(0.25f);
  // Origin 1 fills from the right, so a quarter covers u from 0.75 to 1 and the middle of the
  // image stays empty.
  ExpectRect(img->FilledRect(), 0.75f, 0, 0.25f, 1);
  EXPECT_FALSE(img->IsFilledAt({0.5f, 0.5f}));
}

TEST(TextRuns, RichTextTagsBreaksAndTypedProgress) {
  World world;
  Text* t = world.CreateObject("Bubble")->AddComponent<Text>();
  t->fontSize = 20;
  t->SetText("Hi <color=#ff0000>red <b>bold</b></color><br><size=30>big</size>\nend <unknown>");
  const auto& runs = t->Runs();
  // A new run starts where the style or the line changes. Both the br tag and the newline
  // character end a line, and neither leaves a run of its own; the run that follows carries the
  // newLine flag.
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0], (TextRun{"Hi ", false, Color::White(), 20, false, false, false}));
  EXPECT_EQ(runs[1].text, "red ");
  EXPECT_TRUE(runs[1].hasColor);
  EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
  EXPECT_TRUE(runs[2].bold && runs[2].hasColor);
  EXPECT_EQ(runs[3].text, "big");
  EXPECT_TRUE(runs[3].newLine);
  EXPECT_EQ(runs[3].size, 30);
  EXPECT_EQ(runs[4].text, "end <unknown>");  // unknown tags stay as written
  EXPECT_TRUE(runs[4].newLine);
  EXPECT_EQ(t->visibleText(), "Hi red bold\nbig\nend <unknown>");
  // Line breaks are not counted, although the visible text contains them: 3 + 4 + 4 + 3 + 13 = 27,
  // the last run including the 9 characters of the unknown tag.
  EXPECT_EQ(t->characterCount(), 27);

  // Progress is a share of the counted characters, so this shows 9 of them and cuts inside the
  // bold run.
  t->SetTypedProgress(9.f / 27.f);
  EXPECT_EQ(t->visibleText(), "Hi red bo");
  t->SetTypedProgress(0.f);
  EXPECT_EQ(t->visibleText(), "");
  t->SetTypedProgress(1.f);

  // Multi-byte characters count once; rich text off keeps tags as text.
  t->SetText("caf\xc3\xa9!");
  // Five characters in six bytes: 0.8 * 5 = 4 keeps the accented letter whole, whereas counting
  // bytes would cut through it.
  t->SetTypedProgress(0.8f);
  EXPECT_EQ(t->visibleText(), "caf\xc3\xa9");
  t->richText = false;
  t->SetTypedProgress(1.f);
  t->SetText("<b>x</b>");
  EXPECT_EQ(t->visibleText(), "<b>x</b>");
}

TEST_F(Widgets, RowsFollowCreationOrderAndScrollStaysInside) {
  RectTransform* view = Rt("List");
  view->sizeDelta = {200, 300};  // centred: y from 330 to 630
  view->gameObject().AddComponent<Image>();
  ScrollView* scroll = view->gameObject().AddComponent<ScrollView>();
  RectTransform* content = Rt("Content", &view->transform());
  // The content hangs from the top edge of the view and spans its width. With the pivot on that
  // edge it grows downwards as rows are added, and a positive anchored y means scrolled down.
  content->SetAnchors({0, 1}, {1, 1});
  content->pivot = {0.5f, 1.f};
  content->sizeDelta = {0, 0};
  LayoutGroup* rows = content->gameObject().AddComponent<LayoutGroup>();
  rows->spacing = 10;
  rows->padding.top = 5;
  rows->controlChildSize = true;
  rows->fitContent = true;
  scroll->content = content;
  std::vector<Button*> buttons;
  // Starts at -1 so that "nothing clicked" differs from a click on row 0.
  int clicked = -1;
  for (int i = 0; i < 5; ++i) {
    RectTransform* row = Rt("Row", &content->transform());
    row->sizeDelta = {50, 100};
    row->gameObject().AddComponent<Image>();
    Button* b = row->gameObject().AddComponent<Button>();
    b->onClick.AddListener([&clicked, i] { clicked = i; });
    buttons.push_back(b);
  }
  // The content's top is at 630. Less the padding of 5 and the row height of 100 this gives 525;
  // the next row is 10 + 100 lower, at 415. The layout widens rows from 50 to the list's 200 but
  // keeps their height.
  ExpectRect(buttons[0]->gameObject().GetComponent<RectTransform>()->screenRect(), 170, 525, 200, 100);
  ExpectRect(buttons[1]->gameObject().GetComponent<RectTransform>()->screenRect(), 170, 415, 200, 100);
  EXPECT_NEAR(content->rect().height, 5 + 5 * 100 + 4 * 10, 1e-3f);
  // A hidden row leaves no gap.
  buttons[1]->gameObject().SetActive(false);
  ExpectRect(buttons[2]->gameObject().GetComponent<RectTransform>()->screenRect(), 170, 415, 200, 100);
  buttons[1]->gameObject().SetActive(true);

  UiSystem& ui = world.GetModule<UiSystem>();
  // Row 3 lies below the viewport: clipped away from pointers.
  ui.PointerDown(0, {270, 200});
  ui.PointerUp(0, {270, 200});
  EXPECT_EQ(clicked, -1);
  // Dragging a row up hands the press to the list: no click, the list scrolls.
  ui.PointerDown(0, {270, 400});
  ui.PointerMove(0, {270, 420});
  ui.PointerMove(0, {270, 600});
  ui.PointerUp(0, {270, 600});
  EXPECT_EQ(clicked, -1);
  EXPECT_NEAR(content->anchoredPosition().y, 200.f, 1e-3f);
  // Far past the end: the bottom of the content stops at the bottom of the viewport.
  scroll->ScrollBy({0, 5000});
  EXPECT_NEAR(content->screenRect().y, 330.f, 1e-3f);
  // Vertical position runs from 1 at the top to 0 at the bottom.
  EXPECT_NEAR(scroll->verticalPosition(), 0.f, 1e-5f);
  scroll->SetVerticalPosition(1.f);
  EXPECT_NEAR(content->anchoredPosition().y, 0.f, 1e-3f);
  // Back at the top, row 0 spans 525 to 625. A plain tap there shows that the earlier drag has not
  // left the buttons unable to click.
  ui.PointerDown(0, {270, 570});
  ui.PointerUp(0, {270, 570});
  EXPECT_EQ(clicked, 0);
}

TEST_F(Widgets, SliderAndCanvasGroupState) {
  RectTransform* r = Rt("Damage");
  r->sizeDelta = {200, 20};
  r->gameObject().AddComponent<Image>();
  RectTransform* fill = Rt("Fill", &r->transform());
  Slider* s = r->gameObject().AddComponent<Slider>();
  s->maxValue = 4;
  s->fillRect = fill;
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->SetValue(3);
  // The slider shows its value by moving the fill's right anchor to the value's share of the
  // range: 3 / 4 = 0.75.
  EXPECT_EQ(fill->anchorMax.x, 0.75f);
  s->SetValue(9);
  EXPECT_EQ(s->value, 4);
  s->SetValue(4);
  // The 9 is clamped to 4 and reported as 4. Setting 4 again changes nothing, so listeners are not
  // called a third time.
  EXPECT_EQ(seen, (std::vector<float>{3, 4}));
  UiSystem& ui = world.GetModule<UiSystem>();
  // The slider spans x 170 to 370, so 220 is 50 / 200 of the way, which is 1 on a range of 4. The
  // value follows the press at once, before any release.
  ui.PointerDown(0, {220, 480});  // a quarter along
  EXPECT_NEAR(s->value, 1.f, 1e-4f);

  // A group fades the graphics below it and locks the controls.
  CanvasGroup* group = canvas->AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  Image* img = r->gameObject().GetComponent<Image>();
  img->color = {1, 1, 1, 0.8f};
  // The group's alpha multiplies the image's own, 0.8 * 0.5, and leaves the stored colour alone.
  EXPECT_NEAR(img->FinalColor().a, 0.4f, 1e-6f);
  group->interactable = false;
  // The earlier press is ended first, so the next one is a new press that meets the locked group.
  // It lands at the slider's far end, and the value must stay at 1.
  ui.PointerUp(0, {220, 480});
  ui.PointerDown(0, {370, 480});
  EXPECT_NEAR(s->value, 1.f, 1e-4f);
}

TEST(WidgetContent, ScreensLoadFromTemplatesWithTheirBindings) {
  World world;
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/tests/fixtures/ui");
  // The capture has to exist before the load to catch its messages. Any logged line, not just an
  // error, then fails the test with its text.
  Log::Capture log;
  GameObject* proto = store.Load<GameObject>("Screens/Menu");
  ASSERT_NE(proto, nullptr);
  EXPECT_EQ(log.CountLevel(Log::Level::Error), 0);
  for (auto& line : log.lines()) ADD_FAILURE() << line.text;
  GameObject* menu = world.Instantiate(*proto);
  // The object names and paths looked up in this test are a contract with the fixture; renaming an
  // object there means changing it here too.
  Button* play = menu->transform().Find("Play")->gameObject().GetComponent<Button>();
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->action, "Jump");
  Image* icon = menu->transform().Find("Play/Icon")->gameObject().GetComponent<Image>();
  EXPECT_EQ(play->targetGraphic.Get(), icon);  // references follow the copy
  EXPECT_EQ(icon->sprite, "icon_play");
  EXPECT_EQ(icon->fillMethod, FillMethod::Radial180);
  GameObject* panel = &menu->transform().Find("Panel")->gameObject();
  EXPECT_TRUE(panel->activeSelf());
  UiSystem& ui = world.GetModule<UiSystem>();
  Vector2 c = play->gameObject().GetComponent<RectTransform>()->screenRect().center();
  // The test adds no click listener of its own, so whatever this tap does comes from the loaded
  // content.
  ui.PointerDown(0, c);
  ui.PointerUp(0, c);
  EXPECT_FALSE(panel->activeSelf());  // the content binding hid the panel
  Text* title = menu->transform().Find("Title")->gameObject().GetComponent<Text>();
  EXPECT_EQ(title->visibleText(), "Five Seals");
  EXPECT_TRUE(title->useGradient);
}

}  // namespace
}  // namespace fs

namespace fs {
namespace {

// Feeds raw input through the options and compares the resulting direction. An unwanted axis is
// dropped before the length is clamped: (0.5, 0.9) is slightly longer than 1, yet the horizontal
// row expects exactly 0.5. The dead zone compares the length, so (0.3, 0.3), about 0.42 long,
// reads zero at 0.5, while input beyond it passes without rescaling.
TEST(JoystickInput, DeadZoneAxisOptionsAndSnapping) {
  World world;
  Joystick* j = world.CreateObject("Joystick")->AddComponent<Joystick>();
  struct Case {
    float deadZone;
    AxisOptions axes;
    bool snapX, snapY;
    Vector2 raw, expected;
  };
  // Makes (h, h) a diagonal of length 1, which the clamp must leave unchanged.
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      {0.f, AxisOptions::Both, false, false, {0.3f, -0.4f}, {0.3f, -0.4f}},
      {0.f, AxisOptions::Both, false, false, {3.f, 4.f}, {0.6f, 0.8f}},   // clamped to length 1
      {0.5f, AxisOptions::Both, false, false, {0.3f, 0.3f}, {0.f, 0.f}},  // inside the dead zone
      {0.5f, AxisOptions::Both, false, false, {0.6f, 0.f}, {0.6f, 0.f}},
      {0.f, AxisOptions::Horizontal, false, false, {0.5f, 0.9f}, {0.5f, 0.f}},
      {0.f, AxisOptions::Vertical, false, false, {0.5f, 0.9f}, {0.f, 0.9f}},
      {0.f, AxisOptions::Both, true, true, {0.5f, 0.5f}, {1.f, 1.f}},
      {0.f, AxisOptions::Both, true, true, {0.1f, 0.9f}, {0.f, 1.f}},  // near the vertical: x snaps to 0
      {0.f, AxisOptions::Both, true, false, {-0.9f, 0.1f}, {-1.f, 0.1f}},
      {0.f, AxisOptions::Both, false, false, {h, h}, {h, h}},
      {0.f, AxisOptions::Both, false, false, {NAN, 1.f}, {0.f, 0.f}},  // bad input reads zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.raw.x << ", " << c.raw.y);
    // The joystick is shared by all rows, so every option is set again before the input is given.
    j->deadZone = c.deadZone;
    j->axisOptions = c.axes;
    j->snapX = c.snapX;
    j->snapY = c.snapY;
    j->SetExternalInput(c.raw);
    EXPECT_NEAR(j->direction().x, c.expected.x, 1e-5f);
    EXPECT_NEAR(j->direction().y, c.expected.y, 1e-5f);
  }
}

// Keys, a pad stick or a finger far outside: the knob always stays inside its base.
TEST(JoystickInput, TheKnobStaysInsideItsBase) {
  World world;
  GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* baseObject = world.CreateObject("Stick", &canvas->transform());
  RectTransform* base = baseObject->AddComponent<RectTransform>();
  // With a knob of 92 on a base of 210, the knob's centre can move (210 - 92) / 2 = 59 units each
  // way before its edge leaves the base.
  base->sizeDelta = {210.f, 210.f};
  Joystick* j = baseObject->AddComponent<Joystick>();
  GameObject* knobObject = world.CreateObject("Handle", &baseObject->transform());
  RectTransform* knob = knobObject->AddComponent<RectTransform>();
  knob->sizeDelta = {92.f, 92.f};
  j->handle = knob;
  // Snapping matters here because a snapped diagonal is (1, 1), longer than 1, and could push the
  // knob further out than an unsnapped one.
  for (bool snap : {false, true}) {
    j->snapX = j->snapY = snap;
    for (Vector2 raw :
         {Vector2(0.f, 1.f), Vector2(1.f, 1.f), Vector2(-1.f, -0.2f), Vector2(5.f, 0.f), Vector2(0.7f, -0.7f)}) {
      SCOPED_TRACE(testing::Message() << raw.x << ", " << raw.y << (snap ? " snapped" : ""));
      j->SetExternalInput(raw);
      Rect b = base->screenRect(), k = knob->screenRect();
      EXPECT_GE(k.x, b.x - 1e-3f);
      EXPECT_GE(k.y, b.y - 1e-3f);
      EXPECT_LE(k.x + k.width, b.x + b.width + 1e-3f);
      EXPECT_LE(k.y + k.height, b.y + b.height + 1e-3f);
      // Guards against passing trivially: a knob that never left the centre would meet all the
      // checks above.
      EXPECT_GT(Math::Magnitude(knob->anchoredPosition()), 20.f) << "and still shows the push";
    }
  }
}

}  // namespace
}  // namespace fs
