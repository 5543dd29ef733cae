// Tween timing, loops, kills, gone targets, time bases, order and callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/tween/TweenFixture.h"

namespace fs {
namespace {

using test::Near;

// A component with a colour, tweened through plain functions as a material or widget module would.
struct Swatch : Component {
  Vector4 colour{1.f, 1.f, 1.f, 1.f};
  // Counts calls of the setter, which shows that the tween really wrote to the component.
  int writes = 0;
  // The getter and setter a tween uses to reach the colour. Both cast the Object straight to
  // Swatch without a check, so this property may be used just with a Swatch as the target.
  static TweenProperty Colour() {
    return {[](Object& o) { return static_cast<Swatch&>(o).colour; },
            [](Object& o, const Vector4& v) {
              auto& s = static_cast<Swatch&>(o);
              s.colour = v;
              ++s.writes;
            }};
  }
};

using Tweening = test::TweenWorld;

TEST_F(Tweening, DefaultEaseIsOutQuadAndTheEndValueIsExact) {
  int completions = 0;
  Tween tw = Tweens::LocalMoveX(t, 4.f, 1.f).OnComplete([&] { ++completions; });
  Run(0.25f);
  // OutQuad at a quarter of the time is 1 - 0.75 * 0.75 = 0.4375.
  EXPECT_NEAR(t.localPosition().x, 4.f * 0.4375f, 1e-5f);
  Run(0.75f);
  EXPECT_EQ(t.localPosition().x, 4.f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tw.active());
  // Moved by hand after the end: a tween that still wrote its end value would pull x back to 4.
  t.SetLocalPosition({1.f, 0.f, 0.f});
  Run(0.5f);
  EXPECT_EQ(t.localPosition().x, 1.f);  // a finished tween lets go
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, EachLoopTypeOverSeveralCycles) {
  struct Sample {
    float time, x;
  };
  struct Case {
    const char* name;
    LoopType type;
    int loops;
    // Sample times count from the start of the tween. At 1.75 s restart is at 3 again, yoyo has
    // come back to 1, and incremental stands at 4 + 3 = 7. The endless rows go past twenty loops:
    // 21 * 4 + 1 = 85.
    std::vector<Sample> samples;  // linear 0 -> 4 over 1 s
  };
  const std::vector<Case> cases = {
      {"restart", LoopType::Restart, 3, {{0.75f, 3.f}, {1.75f, 3.f}, {2.75f, 3.f}, {3.5f, 4.f}}},
      {"yoyo odd", LoopType::Yoyo, 3, {{0.75f, 3.f}, {1.75f, 1.f}, {2.75f, 3.f}, {3.5f, 4.f}}},
      {"yoyo even ends on the start", LoopType::Yoyo, 2, {{0.25f, 1.f}, {1.25f, 3.f}, {2.5f, 0.f}}},
      {"incremental", LoopType::Incremental, 3, {{0.75f, 3.f}, {1.75f, 7.f}, {2.75f, 11.f}, {3.5f, 12.f}}},
      {"restart for ever", LoopType::Restart, -1, {{0.5f, 2.f}, {10.75f, 3.f}, {21.25f, 1.f}}},
      {"yoyo for ever", LoopType::Yoyo, -1, {{0.5f, 2.f}, {10.75f, 3.f}, {21.25f, 3.f}}},
      {"incremental for ever", LoopType::Incremental, -1, {{0.5f, 2.f}, {10.75f, 43.f}, {21.25f, 85.f}}},
  };
  for (const Case& c : cases) {
    // The tween takes its start from the current position, so each case needs x back at 0.
    t.SetLocalPosition(Vec3::zero);
    Tween tw = Tweens::LocalMoveX(t, 4.f, 1.f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    float now = 0.f;
    for (const Sample& s : c.samples) {
      // Run takes a length of time, so it gets just the gap since the previous sample.
      Run(s.time - now);
      now = s.time;
      EXPECT_NEAR(t.localPosition().x, s.x, 1e-4f) << c.name << " at " << s.time << " s";
    }
    EXPECT_EQ(tw.active(), c.loops < 0) << c.name;
    // Ends the endless tweens so that they do not write x during the next case; for the others the
    // handle is already dead.
    tw.Kill();
  }
}

TEST_F(Tweening, DelayWaitsAndTheStartValueIsReadWhenItStarts) {
  Tween tw = Tweens::LocalMoveX(t, 4.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
  Run(0.25f);
  EXPECT_EQ(t.localPosition().x, 0.f);
  // The delay is not part of elapsed time.
  EXPECT_EQ(tw.elapsed(), 0.f);
  t.SetLocalPosition({2.f, 0.f, 0.f});  // moved by someone else during the delay
  // The remaining 0.25 s of delay, then half of the tween.
  Run(0.25f + 0.5f);
  EXPECT_NEAR(t.localPosition().x, 3.f, 1e-5f);  // halfway from 2 to 4
  Run(0.5f);
  EXPECT_EQ(t.localPosition().x, 4.f);
}

TEST_F(Tweening, GameTimeFollowsTheTimeScaleAndUnscaledTweensDoNot) {
  Transform& other = world.CreateObject("Stamp")->transform();
  float fov = 60.f;
  Tweens::LocalMoveX(t, 1.f, 1.f).SetEase(Ease::Linear);
  Tweens::LocalMoveX(other, 1.f, 1.f).SetEase(Ease::Linear).SetUnscaled();
  // A tween through plain functions, to show that it follows the game clock like the transform
  // tween. Run counts real time, so at scale 0.5 its 0.5 s are 0.25 s of game time: an eighth of 2
  // s, or 5 of the 40 degrees.
  Tweens::To<float>([&] { return fov; }, [&](float v) { fov = v; }, 100.f, 2.f).SetEase(Ease::Linear);

  world.clock().timeScale = 0.5f;
  Run(0.5f);
  EXPECT_NEAR(t.localPosition().x, 0.25f, 1e-5f);
  EXPECT_NEAR(other.localPosition().x, 0.5f, 1e-5f);
  EXPECT_NEAR(fov, 65.f, 1e-4f);

  world.clock().timeScale = 0.f;  // the game pauses: only the unscaled tween moves
  Run(0.25f);
  EXPECT_NEAR(t.localPosition().x, 0.25f, 1e-5f);
  EXPECT_NEAR(other.localPosition().x, 0.75f, 1e-5f);
  EXPECT_NEAR(fov, 65.f, 1e-4f);

  world.clock().timeScale = 1.f;
  // Back at full speed, the scaled tween goes on from 0.25 with no jump for the paused time, and
  // the unscaled one completes its full real second.
  Run(0.25f);
  EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-5f);
  EXPECT_EQ(other.localPosition().x, 1.f);
}

TEST_F(Tweening, KillStopsWhereItIsKillWithCompletionJumpsToTheEnd) {
  Transform& other = world.CreateObject("Bar")->transform();
  std::vector<std::string> done;
  Tweens::LocalMoveX(t, 4.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { done.push_back("crate"); });
  Tweens::Scale(other, 3.f, 2.f).SetEase(Ease::Linear).OnComplete([&] { done.push_back("bar"); });
  Run(0.5f);

  // A plain kill leaves the value alone and runs no OnComplete, so "crate" must be missing from
  // done further down.
  EXPECT_EQ(Tweens::Kill(&t), 1);
  Run(0.5f);
  EXPECT_NEAR(t.localPosition().x, 2.f, 1e-5f);  // stays where it was stopped
  EXPECT_EQ(Tweens::Count(&t), 0);

  // The end value and the callback both arrive inside the call, with no frame in between. Asking
  // again returns 0, because the tween is gone.
  EXPECT_EQ(Tweens::Kill(&other, true), 1);
  EXPECT_EQ(other.localScale(), Vector3(3.f));
  EXPECT_EQ(done, std::vector<std::string>{"bar"});
  EXPECT_EQ(Tweens::Kill(&other, true), 0);
}

TEST_F(Tweening, KillByKindStopsOnlyThatKindAndAGameObjectMatchesItsComponents) {
  Tweens::Scale(t, 2.f, 1.f).SetLoops(-1, LoopType::Yoyo);
  // Still waiting in its delay when the counts and the kill below happen: a waiting tween is
  // counted and killed like a running one.
  Tweens::Scale(t, 3.f, 1.f).SetDelay(0.5f);
  Tweens::LocalMoveY(t, 1.f, 1.f).SetEase(Ease::Linear);
  Run(0.25f);
  EXPECT_EQ(Tweens::Count(&t), 3);
  EXPECT_EQ(Tweens::Count(&t, TweenKind::Scale), 2);

  EXPECT_EQ(Tweens::Kill(&crate, TweenKind::Scale), 2);  // the object's transform tweens match
  Vector3 scale = t.localScale();
  // Takes the time to 0.5 s, where the move is half way; it went on undisturbed by the kill of the
  // other kind.
  Run(0.25f);
  EXPECT_EQ(t.localScale(), scale);
  EXPECT_NEAR(t.localPosition().y, 0.5f, 1e-5f);
  EXPECT_EQ(Tweens::Count(&crate), 1);
}

// Kills and counts by target skip the list when no stored tween names the target: a target given
// later, a tween made inside a callback, and a target whose earlier tweens are long gone are found.
TEST_F(Tweening, KillsByTargetFindEveryWayATweenGetsItsTarget) {
  float value = 0.f;
  // Made without a target; SetTarget has to make it visible to searches by target from then on.
  Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f).SetTarget(&t);
  EXPECT_EQ(Tweens::Count(&t), 1);
  EXPECT_EQ(Tweens::Kill(&crate), 1);  // through its object
  Run(0.1f);
  EXPECT_EQ(Tweens::Count(&t), 0);

  Tweens::LocalMoveX(t, 1.f, 0.1f);
  Run(0.5f);  // over and dropped from the list
  EXPECT_EQ(Tweens::Kill(&t), 0);
  // Minus one tells a callback that did not run apart from a kill that found nothing.
  int inner = -1;
  float other = 0.f;
  Tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.f, 0.1f).OnComplete([&] {
    Tweens::Scale(t, 2.f, 1.f);  // made while the list is walked
    // The new tween has not had a frame yet, but the search must find it at once.
    inner = Tweens::Kill(&t);
  });
  Run(0.2f);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(Tweens::Count(&t), 0);

  GameObject* gone = world.CreateObject("Gone");
  Tweens::Scale(gone->transform(), 2.f, 1.f);
  // The tween's target is destroyed first, and the frame after it gives the system time to drop
  // the tween. A new object that reuses the storage must not inherit it, hence 0 below, while its
  // own tween must be found.
  world.Destroy(gone);
  Run(0.1f);
  GameObject* next = world.CreateObject("Next");  // may take the gone object's slot
  EXPECT_EQ(Tweens::Kill(next), 0);
  Tweens::Scale(next->transform(), 2.f, 1.f);
  EXPECT_EQ(Tweens::Kill(next), 1);
}

TEST_F(Tweening, AFlashTweenCompletedByAKillEndsOnItsStartColour) {
  auto* swatch = crate.AddComponent<Swatch>();
  // White is all four components at 1, the colour a Swatch starts with.
  const Vector4 white(1.f), red(1.f, 0.f, 0.f, 1.f);
  bool emissionOff = false;
  tweens()
      .To(*swatch, TweenKind::Colour, TweenValueType::Float4, Swatch::Colour(), red, 1.f)
      .SetEase(Ease::Flash, 2.f * 3)  // three blinks
      .OnComplete([&] { emissionOff = true; });
  // Six steps in 1 s, so 0.125 s is 0.75 of the first step, and green has dropped from 1 to 0.25.
  Run(0.125f);
  EXPECT_NEAR(swatch->colour.y, 0.25f, 1e-5f);  // on its way to red
  // Completing applies the ease at its end, and an even flash count ends on 0: the colour returns
  // to white and does not jump to red.
  EXPECT_EQ(Tweens::Kill(swatch, true), 1);
  EXPECT_EQ(swatch->colour, white);
  EXPECT_TRUE(emissionOff);

  // Left to run, it blinks and ends on the start colour too.
  tweens().To(*swatch, TweenKind::Colour, TweenValueType::Float4, Swatch::Colour(), red, 1.f).SetEase(Ease::Flash, 4.f);
  // Four steps in 1 s: red at 0.25 s, white at 0.5 s, and white once more at the end.
  Run(0.25f);
  EXPECT_EQ(swatch->colour, red);
  Run(0.25f);
  EXPECT_EQ(swatch->colour, white);
  Run(0.5f);
  EXPECT_EQ(swatch->colour, white);
  EXPECT_EQ(Tweens::Count(swatch), 0);
}

TEST_F(Tweening, CompletingAnEndlessTweenEndsWhereAForwardLoopEnds) {
  int completions = 0;
  Tween yoyo = Tweens::LocalMoveX(t, 4.f, 1.f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
  Transform& spinner = world.CreateObject("Coin")->transform();
  Tween spin = Tweens::LocalMoveZ(spinner, 1.f, 1.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  Run(1.5f);  // the yoyo is on its way back, the spin in its second loop
  // An endless tween has no last loop to jump to. The yoyo takes the end of a forward run, 4,
  // though it was on its way back; the incremental one finishes the loop it is in, the second, at
  // 2 * 1 = 2.
  yoyo.Complete();
  spin.Complete();
  EXPECT_EQ(t.localPosition().x, 4.f);
  EXPECT_EQ(spinner.localPosition().z, 2.f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(yoyo.active());
  EXPECT_FALSE(spin.active());
}

TEST_F(Tweening, AGoneTargetDropsTheTweenSilentlyATargetlessTimerOutlivesIt) {
  auto* swatch = crate.AddComponent<Swatch>();
  int callbacks = 0, timerDone = 0;
  Tween colour = tweens()
                     .To(*swatch, TweenKind::Colour, TweenValueType::Float4, Swatch::Colour(), Vector4(0.f), 1.f)
                     .OnUpdate([&] { ++callbacks; })
                     .OnComplete([&] { ++callbacks; });
  Tweens::Scale(t, 2.f, 1.f).OnComplete([&] { ++callbacks; });
  // A wait that belongs to nobody (a volley's timer): it keeps running after its caster dies.
  Tweens::Value(0.f, 1.f, 1.f).OnComplete([&] { ++timerDone; });
  Run(0.25f);
  // Both numbers are copied before the crate is destroyed: callbacks to compare with later, and
  // writes because the component may not be read afterwards.
  const int before = callbacks;
  const int writes = swatch->writes;
  world.Destroy(&crate);
  EXPECT_FALSE(colour.active()) << "a handle to a tween on a gone target reads as ended at once";
  // Long enough for each of these 1 s tweens to have ended, so any callback due at an end would
  // have been counted.
  Run(2.f);  // the memory of the crate is freed meanwhile: nothing may touch it
  EXPECT_EQ(callbacks, before);
  EXPECT_EQ(Tweens::Count(nullptr), 0);
  EXPECT_EQ(timerDone, 1);
  // Confirms that the colour tween had been writing before its target went.
  EXPECT_GT(writes, 0);
}

TEST_F(Tweening, TweensKeepRunningWhileTheirObjectIsInactive) {
  bool done = false;
  Tweens::LocalMoveY(t, 5.f, 1.f).OnComplete([&] { done = true; });
  // Only destroying the target drops a tween here; switching the object off does not pause it.
  crate.SetActive(false);
  Run(1.f);
  EXPECT_EQ(t.localPosition().y, 5.f);
  EXPECT_TRUE(done);
}

TEST_F(Tweening, OfTwoTweensOnOnePropertyTheLaterMadeOneWinsEveryFrame) {
  // It ends in the second frame, and removing it must keep the order of the two x tweens behind
  // it; if they changed places, the expected values in the loop would fail.
  Tweens::LocalMoveY(t, 1.f, 0.125f);  // made first and gone early: the list closes up after it
  Tween first = Tweens::LocalMoveX(t, 10.f, 1.f).SetEase(Ease::Linear);
  Tween second = Tweens::LocalMoveX(t, -10.f, 1.f).SetEase(Ease::Linear);
  // The second starts from where the first has just put the value in the same pass.
  const float start = 10.f * kFrame;
  // The second tween reads its start in the first frame, after the first one has written 10/16 =
  // 0.625, and then heads for -10 from there.
  for (int frame = 1; frame <= 8; ++frame) {
    world.Step(kFrame);
    EXPECT_NEAR(t.localPosition().x, start + (-10.f - start) * kFrame * static_cast<float>(frame), 1e-4f)
        << "frame " << frame;
  }
  // The first tween kept its own time while it was overwritten, so after nine frames x shows 90/16
  // = 5.625 at once.
  second.Kill();
  world.Step(kFrame);
  EXPECT_NEAR(t.localPosition().x, 10.f * 9.f * kFrame, 1e-4f);
  EXPECT_TRUE(first.active());
}

TEST_F(Tweening, KillsCompletionsAndNewTweensInsideACallbackDoNotDisturbThePass) {
  Transform& b = world.CreateObject("B")->transform();
  Transform& c = world.CreateObject("C")->transform();
  Transform& d = world.CreateObject("D")->transform();
  std::vector<std::string> log;
  // Declared up front so that the callback can hold them by reference; the two existing tweens are
  // assigned before the first frame runs it.
  Tween made, killMe, completeMe;
  Tweens::LocalMoveX(t, 1.f, 1.f).OnUpdate([&] {
    // OnUpdate comes in each frame; a filled log limits the changes below to the first call.
    if (!log.empty()) return;
    log.push_back("update");
    killMe.Kill();          // later in the list: never moves
    completeMe.Complete();  // later in the list: jumps to its end at once
    made = Tweens::LocalMoveX(c, 1.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("made done"); });
  });
  killMe = Tweens::LocalMoveX(b, 1.f, 1.f);
  completeMe = Tweens::LocalMoveX(d, 1.f, 1.f);
  completeMe.OnComplete([&] { log.push_back("completed"); });
  world.Step(kFrame);
  // "completed" is logged within that same step, straight from the Complete call in the callback.
  EXPECT_EQ(log, (std::vector<std::string>{"update", "completed"}));
  EXPECT_EQ(b.localPosition().x, 0.f);
  EXPECT_EQ(d.localPosition().x, 1.f);
  EXPECT_EQ(c.localPosition().x, 0.f) << "a tween made in the pass starts in the next frame";
  EXPECT_TRUE(made.active());
  // The new tween gets its first full frame now, so x equals one frame's share, 1/16.
  world.Step(kFrame);
  EXPECT_NEAR(c.localPosition().x, kFrame, 1e-6f);
  Run(1.f);
  EXPECT_EQ(log.back(), "made done");
}

TEST_F(Tweening, AHandleOutlivesItsTweenAndItsWorldHarmlessly) {
  Tween done = Tweens::LocalMoveX(t, 1.f, 0.125f);
  Run(0.25f);
  EXPECT_FALSE(done.active());
  // Each setter on a dead handle does nothing and still returns something to chain on. The
  // callback would fail the test if Kill(true) ran it.
  done.SetEase(Ease::Linear).SetLoops(-1).OnComplete([] { ADD_FAILURE() << "called on a dead handle"; }).Kill(true);
  done.Complete();
  EXPECT_EQ(done.duration(), 0.f);

  // Declared outside the block so that the handle outlives the world that owns its tween.
  Tween orphan;
  {
    World other;
    GameObject* o = other.CreateObject("Far");
    orphan = Tweens::Scale(o->transform(), 2.f, 1.f);
    EXPECT_TRUE(orphan.active());
  }
  // The handle has to notice that its whole world is gone, not just that its tween ended.
  EXPECT_FALSE(orphan.active());
  orphan.SetDelay(1.f).Complete();
  EXPECT_FALSE(Tween().active());
  Tween().Kill(true);
}

TEST_F(Tweening, BadInputWarnsAndFallsBackSafely) {
  Log::Capture log;
  // The cast gives the null a type, so the call goes to the overload that takes a Transform
  // pointer.
  Tween none = Tweens::Scale(static_cast<Transform*>(nullptr), 2.f, 1.f);
  EXPECT_FALSE(none.active());
  EXPECT_EQ(log.Count(Log::Level::Warning, "Scale tween: no target transform; nothing to animate"), 1);

  bool done = false;
  Tweens::LocalMoveX(t, 3.f, -1.f).OnComplete([&] { done = true; });
  EXPECT_EQ(log.Count(Log::Level::Warning, "LocalPosition tween on 'Crate': duration -1 is not valid; it ends at once"),
            1);
  // An invalid duration still delivers the end value and the completion, both by the next step.
  world.Step(kFrame);
  EXPECT_TRUE(done);
  EXPECT_EQ(t.localPosition().x, 3.f);

  // With no duration there is no loop length to repeat, so the endless yoyo is reduced to a single
  // run and stops on its end value of 2.
  Tweens::Scale(t, 2.f, 0.f).SetLoops(-1, LoopType::Yoyo);
  world.Step(kFrame);
  EXPECT_EQ(log.Count(Log::Level::Warning, "Scale tween on 'Crate': endless loops need a duration; it plays once"), 1);
  EXPECT_EQ(t.localScale(), Vector3(2.f));
  EXPECT_EQ(Tweens::Count(&t), 0);
}

}  // namespace
}  // namespace fs
