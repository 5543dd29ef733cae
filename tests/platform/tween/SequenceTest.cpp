// Sequences: placement (append, join, insert, interval, callback), order, one completion, loops,
// kills and gone targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/tween/TweenFixture.h"

namespace fs {
namespace {

using test::Near;
using Sequences = test::TweenWorld;
using Journal = std::vector<std::string>;

// A chain as the game writes them: scale up, then rise and turn together, a pause, a call, and a fade
// of a value inserted at a fixed time.
Sequence Chain(Transform& t, Journal& log, float& alpha) {
  // The scale runs from 0 to 0.5 s, the rise and the turn share 0.5 to 1 s, the pause reaches 1.25
  // s and the callback sits there. The inserted fade covers 0.25 to 0.75 s, inside that span, so
  // it adds no length. The lambdas hold log and alpha by reference, so both must outlive the
  // sequence.
  return Tweens::NewSequence()
      .Append(Tweens::Scale(t, 2.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("scaled"); }))
      .Append(Tweens::LocalMoveY(t, 1.f, 0.5f).SetEase(Ease::Linear).SetRelative().OnComplete([&] {
        log.push_back("risen");
      }))
      .Join(Tweens::LocalRotate(t, Vector3(0.f, 90.f, 0.f), 0.5f).OnComplete([&] { log.push_back("turned"); }))
      .AppendInterval(0.25f)
      .AppendCallback([&] { log.push_back("callback"); })
      .Insert(0.25f, Tweens::Value(1.f, 0.f, 0.5f, [&](float a) { alpha = a; }).SetEase(Ease::Linear))
      .OnComplete([&] { log.push_back("sequence done"); });
}

TEST_F(Sequences, StepsRunInOrderAndTheSequenceCompletesOnce) {
  Journal log;
  float alpha = 1.f;
  Sequence s = Chain(t, log, alpha);
  EXPECT_EQ(s.duration(), 1.25f);

  // At 0.25 s the scale is half way from 1 to 2, the rise has not begun and the fade is just at
  // its start, so alpha is still 1.
  Run(0.25f);
  EXPECT_TRUE(Near(t.localScale(), Vector3(1.5f)));
  EXPECT_EQ(t.localPosition().y, 0.f);
  EXPECT_EQ(alpha, 1.f);
  // Now at 0.75 s: the fade has ended and the rise is 0.25 s into its 0.5 s.
  Run(0.5f);
  EXPECT_EQ(log, (Journal{"scaled"}));
  EXPECT_NEAR(t.localPosition().y, 0.5f, 1e-5f);  // the rise started from the scaled step's end time
  EXPECT_NEAR(alpha, 0.f, 1e-5f);
  Run(0.25f);
  // The rise and the turn end at the same moment; their callbacks come in the order they were
  // added.
  EXPECT_EQ(log, (Journal{"scaled", "risen", "turned"}));
  Run(0.25f);
  EXPECT_EQ(log, (Journal{"scaled", "risen", "turned", "callback", "sequence done"}));
  EXPECT_FALSE(s.active());
  // A further second shows that a finished sequence repeats neither its steps nor its own
  // completion.
  Run(1.f);
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(Sequences, OneLongFrameRunsEveryStepInOrder) {
  Journal log;
  float alpha = 1.f;
  Chain(t, log, alpha);
  // Run would cut the time into frames of 1/16 s, so the update is called directly with one 5 s
  // step, four times the sequence's length. The steps still have to end in time order and on exact
  // values.
  tweens().Update(5.f, 5.f);
  EXPECT_EQ(log, (Journal{"scaled", "risen", "turned", "callback", "sequence done"}));
  EXPECT_TRUE(Near(t.localScale(), Vector3(2.f)));
  EXPECT_EQ(t.localPosition().y, 1.f);
  EXPECT_EQ(alpha, 0.f);
}

TEST_F(Sequences, RestartLoopsRewindTheStepsYoyoPlaysThemBack) {
  Journal log;
  Sequence s =
      Tweens::NewSequence()
          .Append(Tweens::LocalMoveX(t, 1.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("x"); }))
          .Append(Tweens::LocalMoveY(t, 1.f, 0.5f).SetEase(Ease::Linear))
          .SetLoops(2)
          .OnComplete([&] { log.push_back("done"); });
  // One loop lasts 1 s, so this is 0.25 s into the second: x has been rewound and is half way
  // again, and y is back at 0.
  Run(1.25f);
  EXPECT_TRUE(Near(t.localPosition(), {0.5f, 0.f, 0.f}));  // back to the start, half way again
  Run(0.75f);
  // A step's OnComplete fires in each loop, the sequence's own one just after the last.
  EXPECT_EQ(log, (Journal{"x", "x", "done"}));
  EXPECT_TRUE(Near(t.localPosition(), {1.f, 1.f, 0.f}));
  EXPECT_FALSE(s.active());

  Transform& bob = world.CreateObject("Bob")->transform();
  Tweens::NewSequence()
      .Append(Tweens::LocalMoveX(bob, 1.f, 0.5f).SetEase(Ease::Linear))
      .Append(Tweens::LocalMoveY(bob, 1.f, 0.5f).SetEase(Ease::Linear))
      .SetLoops(-1, LoopType::Yoyo);
  // Played back, 1.25 s shows the state of 0.75 s: x done, y half way. After 0.625 s more it shows
  // 0.125 s, so x is 0.25, and at 2.375 s it is 0.375 s into a forward loop, so x is 0.75.
  Run(1.25f);
  EXPECT_TRUE(Near(bob.localPosition(), {1.f, 0.5f, 0.f}));  // on its way back
  Run(0.625f);
  EXPECT_TRUE(Near(bob.localPosition(), {0.25f, 0.f, 0.f}));
  Run(0.5f);
  EXPECT_TRUE(Near(bob.localPosition(), {0.75f, 0.f, 0.f}));  // forward again
}

TEST_F(Sequences, KillingByATargetInsideStopsOrCompletesTheWholeSequence) {
  Journal log;
  float alpha = 1.f;
  Chain(t, log, alpha);
  Run(0.25f);
  // Three steps animate t, yet the sequence counts as one.
  EXPECT_EQ(Tweens::Count(&t), 1);
  // Kinds match exactly: LocalRotate is filed under LocalRotation, so asking for Rotation finds
  // nothing.
  EXPECT_EQ(Tweens::Kill(&t, TweenKind::Rotation), 0);
  // A match on one step completes the whole sequence, including steps that had not started, and
  // their callbacks run in order inside this call.
  EXPECT_EQ(Tweens::Kill(&t, TweenKind::LocalRotation, true), 1);
  EXPECT_EQ(log, (Journal{"scaled", "risen", "turned", "callback", "sequence done"}));
  EXPECT_EQ(t.localPosition().y, 1.f);
  EXPECT_EQ(alpha, 0.f);

  Chain(t, log, alpha);
  Run(0.25f);
  const Vector3 scale = t.localScale();
  EXPECT_EQ(Tweens::Kill(&crate), 1);
  Run(1.5f);
  EXPECT_EQ(t.localScale(), scale);
  // Still the five entries of the first chain: the second was killed before its first step ended.
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(Sequences, AComponentsOwnTimedStepsDieWithAKillOrWithTheComponent) {
  auto* owner = crate.AddComponent<Component>();
  Journal log;
  // No tween inside names a target here; the owner given to NewSequence is what lets Kill find the
  // sequence.
  Tweens::NewSequence(owner).AppendInterval(0.5f).AppendCallback([&] { log.push_back("killed one"); });
  EXPECT_EQ(Tweens::Kill(owner), 1);

  Tweens::NewSequence(owner).AppendInterval(0.5f).AppendCallback([&] { log.push_back("gone one"); });
  Run(0.25f);
  // Destroyed at 0.25 s, before the callback falls due at 0.5 s.
  world.Destroy(owner);
  Run(0.5f);
  EXPECT_TRUE(log.empty());
}

TEST_F(Sequences, ATweenInsideWhoseTargetGoesDropsTheSequenceSilently) {
  Transform& shard = world.CreateObject("Shard")->transform();
  Journal log;
  Tweens::NewSequence()
      .Append(Tweens::Scale(t, 2.f, 0.5f))
      .Append(Tweens::Scale(shard, 2.f, 0.5f).OnComplete([&] { log.push_back("shard"); }))
      .AppendCallback([&] { log.push_back("callback"); })
      .OnComplete([&] { log.push_back("done"); });
  Run(0.25f);
  // The shard goes while the first step, on t, is still running and its own step has not begun.
  // The whole sequence is dropped, so t keeps no tween either.
  world.Destroy(&shard.gameObject());
  Run(1.f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Tweens::Count(&t), 0);
}

TEST_F(Sequences, ATweenThatStartedOrIsPlacedAlreadyIsRefused) {
  Log::Capture log;
  Tween running = Tweens::Scale(t, 2.f, 1.f);
  Run(0.125f);
  Tween placed = Tweens::LocalMoveX(t, 1.f, 1.f);
  // The running tween is refused and the placed one accepted, which leaves a duration of 1 s. The
  // next sequence refuses the placed tween, now owned by the first, and the empty handle: three
  // warnings in all.
  Sequence s = Tweens::NewSequence().Append(running).Append(placed);
  Tweens::NewSequence().Append(placed).Append(Tween());
  EXPECT_EQ(log.CountLevel(Log::Level::Warning), 3);
  EXPECT_EQ(s.duration(), 1.f);
  Run(1.f);
  // The refusal by the second sequence leaves the tween playing in the first.
  EXPECT_EQ(t.localPosition().x, 1.f);
}

}  // namespace
}  // namespace fs
