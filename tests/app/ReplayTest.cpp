// Recordings: what is written reads back the same, damaged files are refused with the line that is
// wrong (never a crash), and the progress a run started from comes back exactly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Replay.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/KeyValueStore.h"

namespace fs {
namespace {

// A recording made of awkward values, shared by the tests below. The damaged-file cases search its
// written text for exact pieces, so changing a value here can break them.
Recording Sample() {
  Recording r;
  r.gameVersion = "0.1.0";
  r.contentHash = "0123456789abcdef";
  // The largest 64-bit seed, 2^64-1; adding one to its text gives a seed that must be refused.
  r.seed = 18446744073709551615ull;
  r.rewarded = "alternate";
  // One whole number, one float and two strings, since each kind is written in its own way. The
  // space, percent sign and newline would break a line of text unless escaped, and the empty
  // string must not vanish.
  r.progress = {{"LEVEL1", int32_t{-7}},
                {"VOLUME1", 0.1f},
                {"NAME 1", std::string("two words % and\nnewline")},
                {"EMPTY1", std::string()}};
  // The fields are kind, id, position, name and whether it is down. The six events use a different
  // kind each.
  InputEvent down{InputEvent::Kind::Down, 3, {12.5f, 900.25f}, {}, true};
  InputEvent move{InputEvent::Kind::Move, 3, {1.f / 3.f, -0.f}, {}, false};
  InputEvent key{InputEvent::Kind::Key, 0, {}, "Space", true};
  InputEvent pad{InputEvent::Kind::Pad, 0, {}, "RB", false};
  InputEvent stick{InputEvent::Kind::Stick, 1, {-1.f, 0.70710677f}, {}, false};
  InputEvent cancel{InputEvent::Kind::Cancel, 2, {}, {}, false};
  // Each frame is its length, its events and an optional state check. An empty check means none
  // was taken, while the 0 in the last frame is a real check whose value is zero, and the two must
  // stay apart.
  r.frames = {{1.f / 60.f, {}, {}},     {1.f / 60.f, {}, 0x0123456789abcdefull},
              {0.1f, {down, move}, {}}, {0.0123456789f, {key, pad, stick, cancel}, 0xffffffffffffffffull},
              {1.f / 60.f, {}, {}},     {0.f, {}, 0}};
  // A size is set only on the frames where it changes. The others keep their default and must read
  // back with it, not with the size last seen.
  r.frames[0].screenWidth = 540;
  r.frames[0].screenHeight = 960;
  r.frames[4].screenWidth = 1080;  // the window was made larger
  r.frames[4].screenHeight = 1920;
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
    // Lengths are compared exactly, so the text needs enough digits to restore the same float.
    // Nine significant digits do that: 1/60 is written as 0.0166666675.
    EXPECT_EQ(back->frames[i].dt, r.frames[i].dt) << i;
    EXPECT_EQ(back->frames[i].check, r.frames[i].check) << i;
    EXPECT_EQ(back->frames[i].screenWidth, r.frames[i].screenWidth) << i;
    EXPECT_EQ(back->frames[i].screenHeight, r.frames[i].screenHeight) << i;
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
  // Changes the first match in the good text. The searched piece has to occur there, because
  // std::string::replace throws when the position from find is npos.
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
      {replace("fiveseals-replay 2", "fiveseals-replay 3"), "line 1: format 3 is not known"},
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
  // The snapshot takes each key with its type, and RestoreInto writes them into a store that
  // starts empty.
  r.progress = Recording::Snapshot(*store);
  std::string error;
  std::optional<Recording> back = Recording::Read(r.Write(), error);
  ASSERT_TRUE(back) << error;
  auto fresh = KeyValueStore::InMemory();
  back->RestoreInto(*fresh);
  // Exactly the three keys: nothing lost and nothing added on the way.
  EXPECT_EQ(fresh->Keys().size(), 3u);
  EXPECT_EQ(fresh->GetInt("LEVEL1"), 3);
  // Minus zero compares equal to zero, so only the sign bit shows that it survived being written
  // as text.
  EXPECT_TRUE(std::signbit(fresh->GetFloat("VOLUME1")));
  EXPECT_EQ(fresh->GetString("ZONE1"), "Imperial Road");
}

// Hostile files cost a line of memory, not the file: an endless device or a huge file of zeros is
// refused at its first line, and the frames of a good file are read one at a time.
TEST(Recording, TheReaderStreamsAndRefusesEndlessLines) {
  namespace fsys = std::filesystem;
  // The process id keeps two test runs on one machine from sharing the file.
  fsys::path zeros = fsys::temp_directory_path() / ("fiveseals-zeros-" + std::to_string(::getpid()));
  {
    // Creates an empty file and closes it at the end of the block, since resize_file needs one
    // that exists.
    std::ofstream f(zeros, std::ios::binary);
  }
  fsys::resize_file(zeros, std::uintmax_t{1} << 30);  // a gigabyte of zeros (sparse: nothing is written)
  // Neither source holds a newline and the device has no end, so the reader must give up at its
  // line limit instead of looking for the line's end.
  for (const std::string& path : {std::string("/dev/zero"), zeros.string()}) {
    std::string error;
    EXPECT_EQ(RecordingReader::Open(path, error), nullptr) << path;
    EXPECT_EQ(error, "line 1: longer than 1048576 bytes (not a recording?)") << path;
    // Validate has to report the same text as Open for the same file.
    EXPECT_EQ(RecordingReader::Validate(path), error) << path;
  }
  fsys::remove(zeros);

  // A long line among the frames is refused with its line.
  std::string longFrame = Sample().Write();
  // One byte over the limit, so this also pins down where the limit lies.
  std::string longLine(RecordingReader::kMaxLine + 1, 'x');
  longLine.push_back('\n');
  // The line goes in after the header and the first run of quiet frames. The stored VOLUME1 line
  // has the same number but does not match, as its name stands between.
  longFrame.insert(longFrame.find("f 0.100000001"), longLine);
  std::string error;
  EXPECT_FALSE(Recording::Read(longFrame, error));
  EXPECT_NE(error.find("longer than 1048576 bytes"), std::string::npos) << error;

  // A run of a million quiet frames reads as frames one by one.
  std::string run =
      "fiveseals-replay 2\ngame 1\ncontent 0\nseed 1\nrewarded grant\nprogress 0\nframes 1000000\n"
      "r 1000000 0.0166666675\nc 00000000000000ff\nend\n";
  // The reader takes over the stream, and gives back null with the reason in error if the header
  // is refused.
  std::unique_ptr<RecordingReader> reader =
      RecordingReader::FromStream(std::make_unique<std::istringstream>(run), error);
  ASSERT_NE(reader, nullptr) << error;
  long long frames = 0, checks = 0;
  // Next gives nothing both at the proper end and on a damaged line, which is why ended() is asked
  // after the loop.
  while (std::optional<Recording::Frame> f = reader->Next()) {
    ++frames;
    if (f->check) {
      ++checks;
      EXPECT_EQ(*f->check, 0xffu);
      EXPECT_EQ(frames, 1000000);  // the check belongs to the run's last frame
    }
  }
  EXPECT_TRUE(reader->ended()) << reader->error();
  EXPECT_EQ(frames, 1000000);
  EXPECT_EQ(checks, 1);
}

// Recordings made before the state checks still replay; state checks where they cannot be are refused.
TEST(Recording, OlderRecordingsStillReadAndChecksAreChecked) {
  const std::string v1 =
      "fiveseals-replay 1\ngame 0.1.0\ncontent 0\nseed 3\nrewarded grant\nprogress 0\nframes 3\n"
      "r 2 0.0166666675\nf 0.0166666675 1\nk Space 1\nend\n";
  std::string error;
  std::optional<Recording> old = Recording::Read(v1, error);
  ASSERT_TRUE(old) << error;
  EXPECT_EQ(old->format, 1);
  ASSERT_EQ(old->frames.size(), 3u);
  for (const Recording::Frame& f : old->frames) EXPECT_FALSE(f.check);
  auto with = [&](const std::string& from, const std::string& to) {
    std::string s = v1;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {with("r 2 0.0166666675\n", "r 2 0.0166666675\nc 0123456789abcdef\n"), "line 9: a state check in a format 1"},
      {with("fiveseals-replay 1", "fiveseals-replay 2").replace(v1.find("r 2"), 0, "c 0123456789abcdef\n"),
       "line 8: expected a frame"},
      {with("fiveseals-replay 1\n", "fiveseals-replay 2\n").insert(v1.find("f 0.0166"), "c 12345\n"),
       "line 9: bad state check"},
      {with("r 2", "screen 540 960\nr 2"), "line 8: a screen size in a format 1"},
      {with("fiveseals-replay 1\n", "fiveseals-replay 2\n").insert(v1.find("r 2"), "screen 540 0\n"),
       "line 8: bad screen size"},
      {with("fiveseals-replay 1\n", "fiveseals-replay 2\n").insert(v1.find("end"), "screen 540 960\n"),
       "line 12: expected a frame after the screen size"},
      {with("fiveseals-replay 1\n", "fiveseals-replay 2\n").insert(v1.find("f 0.0166"), "c 0123456789abcdeg\n"),
       "line 9: bad state check"},
      {with("fiveseals-replay 1\n", "fiveseals-replay 2\n")
           .insert(v1.find("f 0.0166"), "c 1111111111111111\nc 1111111111111111\n"),
       "line 10: expected a frame"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Recording::Read(c.text, error)) << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos) << "want: " << c.error << "\ngot: " << error;
  }
}

// A world that does the same things gives the same checks; one that leaves the recorded course is
// caught at the first check after it, and reported once.
TEST(Recording, AReplayFindsTheFirstFrameWhereTheStateDiffers) {
  // An object that moves by a random step each frame; at `driftAt` the world draws once more.
  auto mover = [](World& world, int driftAt) {
    GameObject* object = world.CreateObject("Mover");
    world.AddSystem(Phase::Input, 0, [&world, object, driftAt] {
      float step = Random::Range(0.f, 1.f);
      // The extra draw comes after this frame's step was drawn, so the object first moves
      // differently in the next frame. A driftAt of -1 matches no frame.
      if (world.clock().frameCount == driftAt) Random::NextUInt();
      object->transform().Translate({step, 0.f, 0.f});
    });
  };
  Recording recording;
  {
    // The generator is shared by the whole program, so both runs seed it anew with the same number
    // before their world exists.
    Random::InitState(7);
    World world;
    // The recorder fills the recording while the world steps. It goes in before the mover, as the
    // replayer does below, so both worlds are set up in the same order.
    Recorder recorder(world, recording);
    mover(world, -1);
    for (int i = 0; i < 200; ++i) world.Step(1.f / 60.f);
  }
  ASSERT_EQ(recording.frames.size(), 200u);
  int checks = 0;
  for (size_t i = 0; i < recording.frames.size(); ++i)
    if (recording.frames[i].check) {
      ++checks;
      // The index starts at 0 and frames are counted from 1, hence the added one.
      EXPECT_EQ((i + 1) % Recording::kCheckEvery, 0u) << i;
    }
  // With a check every 60 frames, 200 frames hold three: at 60, 120 and 180.
  EXPECT_EQ(checks, 3);

  // No drift, a drift between two checks, and a drift in the very frame of the last check.
  for (int driftAt : {-1, 100, 180}) {
    std::string error;
    // The recording goes through its written form, so anything lost in the text would show up as a
    // difference here.
    auto reader = RecordingReader::FromStream(std::make_unique<std::istringstream>(recording.Write()), error);
    ASSERT_NE(reader, nullptr) << error;
    Random::InitState(7);
    World world;
    world.SetScreenSize(1080, 1920);  // a larger screen than the recording's: the recorded one holds
    Replayer replayer(world, std::move(reader));
    Log::Capture log;
    mover(world, driftAt);
    int64_t frames = 0;
    // Each length handed out must be followed by exactly one step, or the events and checks would
    // fall on the wrong frames.
    while (std::optional<float> dt = replayer.NextFrameTime()) {
      world.Step(*dt);
      ++frames;
    }
    EXPECT_EQ(frames, 200);
    // The recorded world was never given a size, so this is the one it started with, and the
    // replay puts it back over 1080.
    EXPECT_EQ(world.screenWidth(), 540);
    // Comparing goes on after a difference, so the count is 3 in all the cases.
    EXPECT_EQ(replayer.checksCompared(), 3);
    // 0 stands for no difference. A drift at 100 passes the check at 60 and is found at 120. One
    // at 180 is found at once though the object has not yet moved differently, so the check must
    // reflect the random generator as well.
    EXPECT_EQ(replayer.firstDifference(), driftAt < 0 ? 0 : driftAt < 120 ? 120 : 180) << driftAt;
    // After a drift at 100 the checks at 120 and 180 both come too late to match, yet only one
    // error may be logged.
    EXPECT_EQ(log.CountLevel(Log::Level::Error), driftAt < 0 ? 0 : 1) << driftAt;
  }
}

}  // namespace
}  // namespace fs
