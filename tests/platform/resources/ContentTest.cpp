// Content: declared types load from JSON with every value kind, copy with their references remapped,
// round-trip through the dump, and report bad data as one line naming file, line and field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "support/FixtureTypes.h"

namespace fs {
namespace {

using ::testing::ElementsAre;

// Loads fixture templates, scenes and assets through a ResourceStore and checks the resulting
// objects, their references and the log. The store hands out prototypes, World::Instantiate copies
// them, and DumpTemplate and ParseTemplate turn an object tree into text and back. Reference
// checks compare addresses, so an equal object in the wrong tree fails. Tests for reported
// problems open a Log::Capture before the load, since the messages arise while loading.
const std::string kFixtures = std::string(FS_SOURCE_DIR) + "/tests/fixtures/content";

// GoogleTest builds this fixture anew for each test. Tests write to prototypes and shared assets
// (hits, casts), and the fresh store keeps those writes from reaching the next test.
struct Content : ::testing::Test {
  World world;
  ResourceStore store{kFixtures};
};

TEST_F(Content, EveryValueKindLoads) {
  Log::Capture log;
  FxSampler* s = store.Load<FxSampler>("Everything");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(log.CountLevel(Log::Level::Error), 0);
  EXPECT_EQ(s->count, -7);
  EXPECT_EQ(s->speed, 2.5f);
  EXPECT_TRUE(s->on);
  EXPECT_EQ(s->label, "caf\xc3\xa9 \"quoted\"");
  EXPECT_EQ(s->element, FxElement::fire);
  EXPECT_EQ(static_cast<int>(s->portals), 5);
  EXPECT_EQ(s->v4, Vector4(1, 2, 3, 4));
  // The angle between the two rotations is measured instead of comparing components, because a
  // quaternion and its negation are the same rotation and Euler conversion rounds.
  EXPECT_NEAR(Math::Angle(s->rot, Math::Euler(10, 20, 30)), 0.f, 0.01f);
  // The expected channels are byte values over 255: 128 gives about 0.502 and 64 about 0.251.
  EXPECT_NEAR(s->tint.g, 128.f / 255.f, 1e-6f);
  EXPECT_NEAR(s->tint.a, 64.f / 255.f, 1e-6f);
  EXPECT_NEAR(s->fade.Evaluate(0.5f).a, 0.5f, 1e-6f);
  EXPECT_NEAR(s->rollOff.Evaluate(0.25f), 0.75f, 1e-6f);
  EXPECT_THAT(s->list, ElementsAre(3, 1, 2));
  ASSERT_EQ(s->drops.size(), 2u);
  EXPECT_EQ(s->drops[0].item, "Coin");
  EXPECT_EQ(s->drops[1].value, 0.5f);
  // Loading by component type yields a component inside the prototype; the rest of the tree is
  // reached through its object.
  GameObject& rig = s->gameObject();
  EXPECT_EQ(rig.tag(), "Player");
  EXPECT_EQ(rig.layer(), 8);
  EXPECT_EQ(rig.transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(s->target.Get(), &rig.transform().Find("Body")->gameObject());
  EXPECT_EQ(s->hand.Get(), rig.transform().Find("Body/Hand"));
  EXPECT_EQ(s->other->label, "hand");
  EXPECT_EQ(s->other->target.Get(), &rig);  // "" is the template's root
  EXPECT_EQ(s->ability->damage, 5);
  // Two steps along next lead back to the same object. This holds only if each asset exists once
  // and a reference cycle does not make the loader create another copy.
  EXPECT_EQ(s->ability->next->next.Get(), s->ability.Get());  // assets may refer to each other
  EXPECT_EQ(s->spawn->name(), "Coin");
  EXPECT_FALSE(rig.GetComponent<FxDoor>()->enabled());
  // The nested template keeps its own tree and takes the overrides.
  Transform* flame = rig.transform().Find("Torch/Flame");
  ASSERT_NE(flame, nullptr);
  EXPECT_EQ(flame->localPosition(), Vector3(0, 2, 0));
  EXPECT_TRUE(flame->gameObject().GetComponent<FxDoor>()->open);
  // The torch's own template still has its flame at height 1, while the nested one above is at 2,
  // so an override must change the nested tree and not its source.
  EXPECT_EQ(store.Load<GameObject>("Props/Torch")->transform().Find("Flame")->localPosition(), Vector3(0, 1, 0));
}

TEST_F(Content, CopiesAreIndependentTreesThatShareWhatLiesOutside) {
  FxSampler* original = store.Load<FxSampler>("Everything");
  ASSERT_NE(original, nullptr);
  // A value that differs from the default is put on the prototype, so the check for 0 on the copy
  // proves that this field is not copied.
  original->hits = 9;
  FxSampler* a = world.Instantiate(*original);
  FxSampler* b = world.Instantiate(*original);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->target.Get(), &a->transform().Find("Body")->gameObject());
  EXPECT_EQ(b->target.Get(), &b->transform().Find("Body")->gameObject());
  // The component that other refers to must lie in the copy's own tree, so climbing from it ends
  // at the copy's root, not at the prototype's.
  EXPECT_EQ(a->other->gameObject().transform().root(), &a->transform());
  EXPECT_EQ(a->ability.Get(), b->ability.Get());  // assets are shared
  EXPECT_EQ(a->spawn.Get(), b->spawn.Get());
  EXPECT_EQ(a->hits, 0);  // run-time state starts at its default
  // The list was loaded with three entries. If the copies shared storage, b would now show four.
  a->list.push_back(4);
  EXPECT_EQ(b->list.size(), 3u);

  // A reference to an object outside the copied tree stays on that object.
  GameObject* outside = world.CreateObject("Outside");
  a->target = outside;
  // The source here is the instance a, not the prototype, so copying must also work on live
  // objects whose references were changed by code.
  FxSampler* c = world.Instantiate(*a);
  EXPECT_EQ(c->target.Get(), outside);
}

TEST_F(Content, BindingsCallRegisteredOperationsOnTheCopy) {
  FxSampler* s = world.Instantiate(*store.Load<FxSampler>("Everything"));
  FxDoor* flameDoor = s->transform().Find("Torch/Flame")->gameObject().GetComponent<FxDoor>();
  int codeCalls = 0;
  // A listener added in code joins the bindings loaded from content, and the single Invoke below
  // has to run both.
  s->onHit.AddListener([&] { ++codeCalls; });
  s->onHit.Invoke();
  EXPECT_EQ(flameDoor->unlocks, 1);
  // This door was loaded open, so finding it closed shows that a binding acted on it, and unlocks
  // at 1 shows that its operation ran once.
  EXPECT_FALSE(flameDoor->open);
  EXPECT_FALSE(s->target->activeSelf());
  EXPECT_TRUE(s->gameObject().GetComponent<FxDoor>()->open);
  EXPECT_EQ(codeCalls, 1);
  // The prototype's door is untouched.
  EXPECT_EQ(store.Load<GameObject>("Everything")
                ->transform()
                .Find("Torch/Flame")
                ->gameObject()
                .GetComponent<FxDoor>()
                ->unlocks,
            0);
}

// Numbers compare with a tolerance: rotations pass through Euler angles.
void ExpectSameData(const DataNode& a, const DataNode& b, const std::string& where) {
  // The kinds must agree before a value is read by kind. A failed ASSERT leaves only the current
  // call, so the caller goes on with the next sibling. The path in where grows on the way down,
  // for example template.children[0].name.
  ASSERT_EQ(a.kind(), b.kind()) << where;
  switch (a.kind()) {
    case DataNode::Kind::Number: EXPECT_NEAR(a.number(), b.number(), 1e-3) << where; break;
    case DataNode::Kind::String: EXPECT_EQ(a.text(), b.text()) << where; break;
    case DataNode::Kind::Bool: EXPECT_EQ(a.boolean(), b.boolean()) << where; break;
    case DataNode::Kind::Array:
      // Equal sizes are required first because the loop uses one index for both lists.
      ASSERT_EQ(a.items().size(), b.items().size()) << where;
      for (size_t i = 0; i < a.items().size(); ++i)
        ExpectSameData(a.items()[i], b.items()[i], where + "[" + std::to_string(i) + "]");
      break;
    case DataNode::Kind::Object:
      ASSERT_EQ(a.members().size(), b.members().size()) << where;
      // Members are paired by position, so the dump has to write its fields in the same order each
      // time.
      for (size_t i = 0; i < a.members().size(); ++i) {
        EXPECT_EQ(a.members()[i].first, b.members()[i].first) << where;
        ExpectSameData(a.members()[i].second, b.members()[i].second, where + "." + a.members()[i].first);
      }
      break;
    case DataNode::Kind::Null: break;
  }
}

TEST_F(Content, LoadDumpLoadKeepsEveryDesignerValue) {
  GameObject* root = store.Load<GameObject>("Everything");
  ASSERT_NE(root, nullptr);
  std::string first = ResourceStore::DumpTemplate(*root);
  Log::Capture log;
  GameObject* again = store.ParseTemplate(first, "dump.json");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(log.CountLevel(Log::Level::Error), 0) << first;
  std::string second = ResourceStore::DumpTemplate(*again);
  // The two dumps are compared as parsed trees, not as text, so a rotation that comes back as
  // 19.9999 instead of 20 still passes.
  ExpectSameData(ParseJson(first).root, ParseJson(second).root, "template");
}

TEST_F(Content, ScenesCopyAsAWholeWithReferencesBetweenRoots) {
  auto roots = store.LoadScene(world, "Scenes/Test");
  ASSERT_EQ(roots.size(), 2u);
  FxSampler* game = roots[0]->GetComponent<FxSampler>();
  FxSampler* bar = roots[1]->transform().Find("Bar")->gameObject().GetComponent<FxSampler>();
  // The two roots refer to each other, one reference each way. Copying them one at a time would
  // leave the first pointing at something not yet copied.
  EXPECT_EQ(game->target.Get(), &bar->gameObject());
  EXPECT_EQ(bar->target.Get(), roots[0]);
}

TEST_F(Content, AssetsAreSharedAndMutable) {
  FxAbility* fire = store.Load<FxAbility>("Abilities/Fire");
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->name(), "Fire");
  fire->casts = 3;
  // The second load must return the object already changed above; a fresh read of the file would
  // not show 3.
  EXPECT_EQ(store.Load<FxAbility>("Abilities/Fire")->casts, 3);
  std::vector<FxAbility*> all = store.LoadAll<FxAbility>("Abilities");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->name(), "Fire");
  EXPECT_EQ(all[1]->name(), "Ice");
  // Asking for the wrong kind gives nothing, with a warning.
  Log::Capture log;
  // The path is valid and already loaded; only the requested type is wrong. The capture opens just
  // before, so the one warning counted belongs to this call.
  EXPECT_EQ(store.Load<FxDoor>("Abilities/Fire"), nullptr);
  EXPECT_EQ(log.CountLevel(Log::Level::Warning), 1);
}

TEST_F(Content, PathsThatLeaveTheContentFolderAreRefused) {
  struct Case {
    const char* path;
    const char* warning;
  };
  const Case cases[] = {
      {"../../etc/passwd", "resource path '../../etc/passwd' refused: it leaves its folder ('..')"},
      {"/etc/passwd", "resource path '/etc/passwd' refused: it is absolute"},
      {"Items\\Coin", "resource path 'Items\\Coin' refused: it contains a backslash"},
      {"Items//Coin", "resource path 'Items//Coin' refused: it has an empty segment"},
      {"Items/Coin/", "resource path 'Items/Coin/' refused: it has an empty segment"},
      {"Items/Co*n", "resource path 'Items/Co*n' refused: it contains the character '*'"},
  };
  for (const Case& c : cases) {
    Log::Capture log;
    EXPECT_EQ(store.Load<GameObject>(c.path), nullptr) << c.path;
    // The match covers the whole log, so a refused path must give exactly this one line and no
    // further message about a missing file. That is why each round opens its own capture.
    EXPECT_THAT(log.lines(), ElementsAre(testing::Field(&Log::Line::text, c.warning))) << c.path;
  }
  // The well-formed spelling of the path damaged in several rows loads, so those refusals come
  // from the spelling and not from a missing file.
  EXPECT_NE(store.Load<GameObject>("Items/Coin"), nullptr);
}

TEST_F(Content, BadDataIsReportedWithFileLineAndFieldAndLoadsWithDefaults) {
  Log::Capture log;
  // A syntax error costs the whole template, unlike the field mistakes below, which cost only the
  // field or entry concerned.
  EXPECT_EQ(store.Load<GameObject>("Broken/Malformed"), nullptr);
  EXPECT_TRUE(log.Contains("Broken/Malformed.json:3: unknown word (expected true, false or null) (column 25)"));

  FxSampler* s = store.Load<FxSampler>("Broken/Mistakes");
  ASSERT_NE(s, nullptr);  // what could load, did
  // Each mistake must be reported once; a second report of the same line fails as well.
  auto has = [&](const std::string& line) { return log.Count(Log::Level::Error, line) == 1; };
  EXPECT_TRUE(has("Broken/Mistakes.json:5: Mistakes: unknown component type 'Nope'"));
  EXPECT_TRUE(has("Broken/Mistakes.json:7: Mistakes:FxSampler.speeed: unknown field of FxSampler"));
  EXPECT_TRUE(has("Broken/Mistakes.json:8: Mistakes:FxSampler.count: expected a whole number in range, found 1.5"));
  EXPECT_TRUE(
      has("Broken/Mistakes.json:9: Mistakes:FxSampler.element: unknown FxElement 'earth' (known: none, fire, wind)"));
  EXPECT_TRUE(has("Broken/Mistakes.json:10: Mistakes:FxSampler.v3: expected a vector of 3 numbers, found a list of 2"));
  EXPECT_TRUE(
      has("Broken/Mistakes.json:11: Mistakes:FxSampler.target: no object at path 'Missing/Child' in this tree"));
  EXPECT_TRUE(has("Broken/Mistakes.json:12: Mistakes:FxSampler.ability: 'Items/Coin' is a template, not an asset"));
  EXPECT_TRUE(
      has("Broken/Mistakes.json:13: Mistakes:FxSampler.spawn: resource path '../../etc/passwd' refused: it leaves its "
          "folder ('..')"));
  EXPECT_TRUE(has(
      "Broken/Mistakes.json:14: Mistakes:FxSampler.onHit[0]: FxDoor has no operation 'Explode' that content may call"));
  // A rejected value leaves the field at its default: 1.5 is not rounded to 1 or 2, and the list
  // of two numbers does not fill part of the vector.
  EXPECT_EQ(s->count, 0);
  EXPECT_EQ(s->v3, Vector3(0));
  EXPECT_EQ(s->element, FxElement::none);
}

TEST(DataNode, HostileJsonIsRefusedWithoutCrashing) {
  // Among these are a lone surrogate, a leading zero, a number too large for a double, a raw line
  // break inside a string and a second top-level value.
  const char* cases[] = {"", "{", "[1,]", "{\"a\" 1}", "\"\\ud800\"", "01", "1e999", "\"a\nb\"", "[] []", "nul"};
  for (const char* c : cases) EXPECT_FALSE(ParseJson(c).ok) << c;
  // With 100000 open brackets, a parser that recursed once per level without a limit could run out
  // of stack, so the depth has to be bounded.
  std::string deep(100000, '[');
  EXPECT_FALSE(ParseJson(deep).ok);
  ParseResult r = ParseJson("{\"a\": [1, 2.5e3, -0.25, \"\\u00e9\\n\"], \"b\": {}}");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.root.Find("a")->items()[1].number(), 2500);
  EXPECT_EQ(r.root.Find("a")->items()[3].text(), "\xc3\xa9\n");
}

}  // namespace
}  // namespace fs
