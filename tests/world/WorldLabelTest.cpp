// World labels fade in within their distance of the player (exactly at it included) and out beyond.
#include <gtest/gtest.h>

#include "core/Map.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "world/WorldSpaceFloatingGUI.h"
#include "world/WorldStage.h"

namespace fs {
namespace {

TEST(WorldSpaceFloatingGUI, ShowsAtItsDistanceAndFadesOutOneUnitBeyond) {
  WorldStage s("ImperialRoad", 1);
  s.PlaceAt(Vector3(10.f, 0.5f, -20.f));
  s.run->Play(1.f);
  // Read only after the player has had 1.3 s to settle (0.3 s inside PlaceAt, then 1 s), since the
  // label's offset of 10 must be measured from where the player really stands.
  const Vector3 at = s.run->playerPosition();
  GameObject* o = s.Spawn("World/WorldLabel", at + Vector3(10.f, 0.f, 0.f));
  ASSERT_NE(o, nullptr);
  auto* label = o->GetComponent<WorldSpaceFloatingGUI>();
  // Set before the next frame is played, so the fade below runs against this distance.
  label->distanceToActive = 10.f;
  CanvasGroup* group = label->canvasGroup.Get();
  ASSERT_NE(group, nullptr);
  // 0.4 s of a 0.75 s fade gives an alpha near 0.53, well inside both bounds; the next 0.5 s makes
  // 0.9 s in all, past the end of the fade.
  s.run->Play(0.4f);
  EXPECT_TRUE(label->_guiIsVisible);  // exactly at its distance
  EXPECT_GT(group->alpha, 0.2f);
  EXPECT_LT(group->alpha, 0.8f);  // fading in, linearly over 0.75 s
  s.run->Play(0.5f);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  o->transform().SetPosition(at + Vector3(11.f, 0.f, 0.f));
  s.run->Play(0.4f);
  EXPECT_FALSE(label->_guiIsVisible);
  EXPECT_LT(group->alpha, 0.8f);
  s.run->Play(0.5f);
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
}

TEST(WorldSpaceFloatingGUI, TheMapsLabelsStartHiddenAndShowNearThePlayer) {
  WorldStage s("ImperialRoad", 1);
  auto* label = s.game()->map->transform().Find("Pieces/LabelSlab")->gameObject().GetComponent<WorldSpaceFloatingGUI>();
  ASSERT_NE(label, nullptr);
  // The stage has already played 1.5 s by now, so this checks a label that stayed hidden while the
  // game ran.
  EXPECT_FALSE(label->_guiIsVisible);
  EXPECT_FLOAT_EQ(label->canvasGroup->alpha, 0.f);
  // Five units off along z; PlaceAt's 0.3 s and the second after it outlast the fade.
  s.PlaceAt(label->transform().position() + Vector3(0.f, 0.5f, -5.f));
  s.run->Play(1.f);
  EXPECT_TRUE(label->_guiIsVisible);
  EXPECT_FLOAT_EQ(label->canvasGroup->alpha, 1.f);
}

}  // namespace
}  // namespace fs
