// Recordings: what is written reads back the same, damaged files are refused with the line that is
// wrong (never a crash), and the progress a run started from comes back exactly.
#include <gtest/gtest.h>

#include "app/Replay.h"
#include "platform/storage/KeyValueStore.h"

namespace fs {
namespace {

Recording Sample() {
  Recording r;
  r.gameVersion = "0.1.0";
  r.contentHash = "0123456789abcdef";
  r.seed = 18446744073709551615ull;
  r.rewarded = "alternate";
  r.progress = {{"LEVEL1", int32_t{-7}},
                {"VOLUME1", 0.1f},
                {"NAME 1", std::string("two words % and\nnewline")},
                {"EMPTY1", std::string()}};
  InputEvent down{InputEvent::Kind::Down, 3, {12.5f, 900.25f}, {}, true};
  InputEvent move{InputEvent::Kind::Move, 3, {1.f / 3.f, -0.f}, {}, false};
  InputEvent key{InputEvent::Kind::Key, 0, {}, "Space", true};
  InputEvent pad{InputEvent::Kind::Pad, 0, {}, "RB", false};
  InputEvent stick{InputEvent::Kind::Stick, 1, {-1.f, 0.70710677f}, {}, false};
  InputEvent cancel{InputEvent::Kind::Cancel, 2, {}, {}, false};
  r.frames = {{1.f / 60.f, {}}, {1.f / 60.f, {}}, {0.1f, {down, move}}, {0.0123456789f, {key, pad, stick, cancel}},
              {1.f / 60.f, {}}, {0.f, {}}};
  return r;
}

TEST(Recording, WhatIsWrittenReadsBackTheSame) {
  Recording r = Sample();
  std::string error;
  std::optional<Recording> back = Recording::Read(r.Write(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->gameVersion, r.gameVersion);
  EXPECT_EQ(back->contentHash, r.contentHash);
  EXPECT_EQ(back->seed, r.seed);
  EXPECT_EQ(back->rewarded, r.rewarded);
  ASSERT_EQ(back->progress.size(), r.progress.size());
  for (size_t i = 0; i < r.progress.size(); ++i) {
    EXPECT_EQ(back->progress[i].first, r.progress[i].first);
    EXPECT_TRUE(SameStoredValue(back->progress[i].second, r.progress[i].second)) << r.progress[i].first;
  }
  ASSERT_EQ(back->frames.size(), r.frames.size());
  for (size_t i = 0; i < r.frames.size(); ++i) {
    EXPECT_EQ(back->frames[i].dt, r.frames[i].dt) << i;
    ASSERT_EQ(back->frames[i].events.size(), r.frames[i].events.size()) << i;
    for (size_t j = 0; j < r.frames[i].events.size(); ++j) {
      const InputEvent &a = back->frames[i].events[j], &b = r.frames[i].events[j];
      EXPECT_TRUE(a.kind == b.kind && a.id == b.id && a.name == b.name && a.down == b.down) << i << "/" << j;
      EXPECT_EQ(a.value.x, b.value.x) << i << "/" << j;
      EXPECT_EQ(a.value.y, b.value.y) << i << "/" << j;
    }
  }
  // Quiet frames of one length are written as one run.
  EXPECT_NE(r.Write().find("r 2 0.0166666675\n"), std::string::npos);
}

TEST(Recording, DamagedFilesAreRefusedWithTheLine) {
  std::string good = Sample().Write();
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"", "line 1: not a recording of this game"},
      {"PNG\x89 garbage", "line 1: not a recording of this game"},
      {replace("fiveseals-replay 1", "fiveseals-replay 2"), "line 1: format 2 is not known"},
      {replace("seed 18446744073709551615", "seed 18446744073709551616"), "line 4: bad seed"},
      {replace("seed 18446744073709551615", "seed -1"), "line 4: bad seed"},
      {replace("rewarded alternate", "rewarded always"), "line 5: unknown rewarded policy"},
      {replace("i LEVEL1 -7", "i LEVEL1 99999999999"), "line 7: bad whole number"},
      {replace("f VOLUME1 0.100000001", "f VOLUME1 nan"), "line 8: bad number"},
      {replace("frames 6", "frames 7"), "holds 6 frames, its header says 7"},
      {replace("frames 6", "frames 5"), "more frames than the header says"},
      {replace("frames 6", "frames 5184001"), "more than a recording holds"},
      {"fiveseals-replay 1\ngame 1\ncontent 0\nseed 1\nrewarded grant\nprogress 0\nframes 99999999999\n"
       "r 99999999999 0.0166666675\nend\n",
       "more than a recording holds"},
      {replace("f 0.100000001 2", "f 0.100000001 3"), "unknown event"},
      {replace("f 0.100000001 2", "f -0.100000001 2"), "expected a frame"},
      {replace("k Space 1", "k Space 2"), "bad key event"},
      {replace("s 1 -1", "s 7 -1"), "bad stick"},
      {good.substr(0, good.size() - 4), "ends without 'end'"},
      {good.substr(0, good.find("d 3")), "the frame's events end early"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Recording::Read(c.text, error)) << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
  }
}

TEST(Recording, TheStartingProgressComesBackExactly) {
  auto store = KeyValueStore::InMemory();
  store->SetInt("LEVEL1", 3);
  store->SetFloat("VOLUME1", -0.f);
  store->SetString("ZONE1", "Imperial Road");
  Recording r;
  r.progress = Recording::Snapshot(*store);
  std::string error;
  std::optional<Recording> back = Recording::Read(r.Write(), error);
  ASSERT_TRUE(back) << error;
  auto fresh = KeyValueStore::InMemory();
  back->RestoreInto(*fresh);
  EXPECT_EQ(fresh->Keys().size(), 3u);
  EXPECT_EQ(fresh->GetInt("LEVEL1"), 3);
  EXPECT_TRUE(std::signbit(fresh->GetFloat("VOLUME1")));
  EXPECT_EQ(fresh->GetString("ZONE1"), "Imperial Road");
}

}  // namespace
}  // namespace fs
