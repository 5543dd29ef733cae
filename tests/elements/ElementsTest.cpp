// Elements on the game's own content: the hand-sign sequences of every element (right, wrong,
// locked, repeated, interrupted, slow), the failure feedback and the kept charge, the aura, and the
// discharge when a spell is released.
#include <gtest/gtest.h>

#include "core/Game.h"
#include "elements/SpellStage.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "player/CharacterTPS.h"

namespace fs {
namespace {

// Plays hand signs on a stage and checks what they leave behind: the charged element, its aura,
// the sign buffer, the sounds, the puff of a failure and the attack button. Signs fill
// currentSkillID; the third one empties it and either sets the element and its aura or fails and
// leaves the earlier charge alone. ResetElement and ThrowSpell both end a charge. The fixture
// gives each TEST_F a new stage, and Aura() reads the current aura afresh, null when there is
// none.
struct Elements : ::testing::Test {
  SpellStage stage;
  GameObject* Aura() const { return stage.elements()->currentAura.Get(); }
};

// Wind, water, thunder and frost each come twice with the same signs, once locked and once
// unlocked, so the unlock alone makes the difference. A sign equal to the one before it is
// dropped: 1123 is read as 123 and charges fire, while 3312 is read as 312, which matches nothing.
TEST(ElementSigns, EachSequenceChargesItsElementOnlyWhenUnlockedAndEveryOtherFails) {
  struct Case {
    const char* signs;
    const char* unlocked;  // element name unlocked first, "" none
    ElementType charged;
    const char* aura;  // "" none
    bool fails;
  } cases[] = {
      {"123", "", ElementType::fire, "FireAura", false},  // always, even on a fresh game
      {"321", "", ElementType::none, "", true},
      {"321", "Wind", ElementType::wind, "WindAura", false},
      {"231", "", ElementType::none, "", true},
      {"231", "Water", ElementType::water, "WaterAura", false},
      {"213", "", ElementType::none, "", true},
      {"213", "Thunder", ElementType::thunder, "ThunderAura", false},
      {"132", "", ElementType::none, "", true},
      {"132", "Frost", ElementType::frost, "FrostAura", false},
      {"312", "Frost", ElementType::none, "", true},       // no element has it
      {"1123", "", ElementType::fire, "FireAura", false},  // a repeated sign is ignored
      {"3312", "", ElementType::none, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.signs) + " unlocked '" + c.unlocked + "'");
    // A new stage per row, because an unlock or a charge from one row would change the next: a
    // failed sequence keeps the element charged before it.
    SpellStage s;
    if (*c.unlocked) s.Unlock(c.unlocked);
    s.Signs(c.signs);
    EXPECT_EQ(s.elements()->currentElementType, c.charged);
    EXPECT_EQ(s.Playing("NoSpell"), c.fails ? 1 : 0);
    EXPECT_EQ(s.InTrash("Poof").size(), c.fails ? 1u : 0u);
    GameObject* aura = s.elements()->currentAura.Get();
    EXPECT_EQ(aura ? aura->name() : std::string(), std::string(c.aura));
    EXPECT_TRUE(s.elements()->currentSkillID.empty()) << "the buffer empties after the third sign";
    for (Button* b : {s.buttons()->bHand1.Get(), s.buttons()->bHand2.Get(), s.buttons()->bHand3.Get()})
      EXPECT_TRUE(b->interactable) << "the signs are usable again";
  }
}

TEST_F(Elements, AFailedSequenceShakesPunchesAndKeepsTheEarlierCharge) {
  stage.Signs("123");
  // Kept to compare identity later: the very same object must remain, not a second fire aura.
  GameObject* fire = Aura();
  ASSERT_NE(fire, nullptr);
  stage.Play(0.5f);
  stage.Signs("312");
  EXPECT_EQ(stage.elements()->currentElementType, ElementType::fire);
  EXPECT_EQ(Aura(), fire) << "the fire aura stays";
  EXPECT_EQ(stage.Playing("NoSpell"), 1);
  auto poof = stage.InTrash("Poof");
  ASSERT_EQ(poof.size(), 1u);
  const Vector3 expected = stage.playerPosition() + Vector3(0.f, 2.f, 0.f);
  EXPECT_LT(Math::Magnitude(poof[0]->transform().position() - expected), 1e-3f);
  EXPECT_FLOAT_EQ(poof[0]->transform().localScale().x, 10.f);
  Transform& sign = stage.buttons()->bHand2->transform();
  stage.Play(0.1f);
  EXPECT_GT(std::abs(sign.localScale().x - 1.f), 1e-3f) << "the sign buttons punch";
  // That makes 0.4 s since the failure, by when the punch has to be over and the scale back at 1.
  stage.Play(0.3f);
  EXPECT_NEAR(sign.localScale().x, 1.f, 1e-4f) << "and settle back";
}

TEST_F(Elements, ANewChargeReplacesTheAuraAndADischargeRemovesIt) {
  stage.Unlock("Water");
  stage.Signs("123");
  // A Ref turns empty once its object is destroyed, so it can still be tested after the
  // replacement, where a raw pointer would dangle. The frame played below gives the destruction
  // time to happen.
  Ref<GameObject> fire(Aura());
  stage.Signs("231");
  stage.Play(1.f / 60.f);
  EXPECT_EQ(stage.elements()->currentElementType, ElementType::water);
  EXPECT_FALSE(fire) << "the fire aura is gone";
  ASSERT_NE(Aura(), nullptr);
  EXPECT_EQ(Aura()->name(), "WaterAura");
  EXPECT_EQ(Aura()->transform().parent(), stage.elements()->hips.Get());
  EXPECT_NEAR(Aura()->transform().localPosition().y, 0.f, 1e-5f);
  Ref<GameObject> water(Aura());
  stage.elements()->ResetElement();  // an element jump, a fatal hit, a player reset
  stage.Play(1.f / 60.f);
  EXPECT_EQ(stage.elements()->currentElementType, ElementType::none);
  EXPECT_FALSE(water);
}

TEST_F(Elements, TheAuraSitsUnderTheHipsAndItsSoundFollowsTheSignSound) {
  stage.Signs("123");
  GameObject* aura = Aura();
  ASSERT_NE(aura, nullptr);
  EXPECT_EQ(aura->transform().parent(), stage.elements()->hips.Get());
  EXPECT_NEAR(aura->transform().localPosition().y, -2.5f, 1e-5f);
  EXPECT_FLOAT_EQ(aura->transform().localScale().x, 3.f);
  EXPECT_EQ(stage.Playing("SignComplete"), 1);
  EXPECT_EQ(stage.Playing("FireAura"), 0);
  stage.Play(0.3f);
  EXPECT_EQ(stage.Playing("FireAura"), 1);
}

// ResetElement clears the charge and not the buffer, so after 32 s the buffer still holds 12 and a
// single 3 completes 123.
TEST_F(Elements, ASequenceWaitsForItsThirdSignThroughTimeAndADischarge) {
  stage.Signs("12");
  stage.Play(30.f);                  // no time limit
  stage.elements()->ResetElement();  // a discharge does not forget the signs given
  stage.Play(2.f);
  EXPECT_EQ(stage.elements()->currentSkillID, "12");
  stage.Sign('3');
  EXPECT_EQ(stage.elements()->currentElementType, ElementType::fire);
}

TEST_F(Elements, SignsGivenWhileAPowerIsInUseAreNotTaken) {
  stage.player()->character->usingPower = true;
  stage.Signs("123");
  EXPECT_EQ(stage.elements()->currentSkillID, "");
  EXPECT_EQ(stage.elements()->currentElementType, ElementType::none);
  for (Button* b : {stage.buttons()->bHand1.Get(), stage.buttons()->bHand2.Get(), stage.buttons()->bHand3.Get()})
    EXPECT_TRUE(b->interactable);
  stage.player()->character->usingPower = false;
  // Refused signs leave nothing in the buffer, so the full sequence is needed again and is read
  // from its first sign.
  stage.Signs("123");
  EXPECT_EQ(stage.elements()->currentElementType, ElementType::fire);
}

TEST_F(Elements, TheChargeDressesTheAttackButtonAndAReleaseDischarges) {
  stage.Signs("123");
  Image* icon = stage.buttons()->iconAttack.Get();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->sprite, "spellFire");
  stage.spells()->ThrowSpell();
  stage.Play(1.f / 60.f);
  EXPECT_EQ(stage.elements()->currentElementType, ElementType::none);
  EXPECT_EQ(Aura(), nullptr);
  // The fire icon must go with the charge; which sprite takes its place is left open.
  EXPECT_NE(icon->sprite, "spellFire");
}

}  // namespace
}  // namespace fs
