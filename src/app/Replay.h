#pragma once
// Recordings of runs: the seed, the versions, the progress the run started from, and every frame's
// time with the input events it handled. Recording one and replaying it gives the same run. The
// file format is docs/replay-format.md.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/Input.h"
#include "platform/storage/StoredValue.h"

namespace fs {

class KeyValueStore;
class World;

struct Recording {
  static constexpr int kFormat = 1;
  // The most frames a recording holds: a day at 60 frames a second. Quiet frames are written as
  // runs, so the bound keeps a small damaged file from asking for unbounded memory.
  static constexpr long long kMaxFrames = 60LL * 60 * 60 * 24;

  struct Frame {
    float dt = 0;
    std::vector<InputEvent> events;
    bool operator==(const Frame&) const = default;
  };

  std::string gameVersion;
  std::string contentHash;
  uint64_t seed = 1;
  std::string rewarded = "grant";  // how rewarded videos answered: grant, deny, alternate, or ask (the panel)
  std::vector<std::pair<std::string, StoredValue>> progress;  // the store at the start, by key
  std::vector<Frame> frames;

  // ---- files
  std::string Write() const;
  // Parses a recording; on failure returns nothing and sets `error` ("line 12: ...").
  static std::optional<Recording> Read(const std::string& text, std::string& error);
  static std::optional<Recording> Load(const std::string& path, std::string& error);
  // Writes the file whole or not at all (see AtomicFile.h); false with the reason in `error`.
  bool Save(const std::string& path, std::string& error) const;

  // ---- progress
  static std::vector<std::pair<std::string, StoredValue>> Snapshot(const KeyValueStore& store);
  void RestoreInto(KeyValueStore& store) const;
};

// A hash of every file below `folder` (relative paths and contents, in path order), 16 hex digits.
std::string ContentHash(const std::string& folder);

// Collects the frames of a running world into `recording` (the world must outlive the recorder).
// At `Recording::kMaxFrames` it stops, with one warning; the run goes on.
class Recorder {
 public:
  Recorder(World& world, Recording& recording);

 private:
  Recording& _recording;
  bool _full = false;
};

// Feeds a recording's input to a world, frame by frame; input from the devices is dropped.
class Replayer {
 public:
  Replayer(World& world, const Recording& recording);
  // The time of the next frame to step, or nothing once the recording has ended.
  std::optional<float> NextFrameTime() const;

 private:
  void Inject();
  Input& _input;
  const Recording& _recording;
  size_t _next = 0;
};

}  // namespace fs
