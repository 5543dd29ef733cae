#pragma once
// Recordings of runs: the seed, the versions, the progress the run started from, and every frame's
// time with the input events it handled. Recording one and replaying it gives the same run. The
// file format is docs/replay-format.md.
#include <cstdint>
#include <istream>
#include <memory>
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
  static constexpr int kFormat = 2;  // written; format 1 (no state checks) is still read
  static constexpr int kOldestFormat = 1;
  // Frames between two state checks (see StateChecksum.h).
  static constexpr int kCheckEvery = 60;
  // The most frames a recording holds: a day at 60 frames a second. Quiet frames are written as
  // runs, so the bound keeps a small damaged file from asking for unbounded memory.
  static constexpr long long kMaxFrames = 60LL * 60 * 60 * 24;

  struct Frame {
    float dt = 0;
    std::vector<InputEvent> events;
    std::optional<uint64_t> check;  // the state checksum at the end of this frame, when it was taken
    // The screen size (pixels) from this frame on, when it changed here (0: unchanged). The layout of
    // the interface, and so where a touch lands, depends on it.
    int screenWidth = 0, screenHeight = 0;
    bool operator==(const Frame&) const = default;
  };

  int format = kFormat;  // of the file read

  std::string gameVersion;
  std::string contentHash;
  uint64_t seed = 1;
  std::string rewarded = "grant";  // how rewarded videos answered: grant, deny, alternate, or ask (the panel)
  std::vector<std::pair<std::string, StoredValue>> progress;  // the store at the start, by key
  std::vector<Frame> frames;

  // ---- files
  std::string Write() const;
  // Parses a whole recording in memory; on failure returns nothing and sets `error` ("line 12: ...").
  // A replay reads its file as a stream instead (RecordingReader).
  static std::optional<Recording> Read(const std::string& text, std::string& error);
  // Writes the file whole or not at all (see AtomicFile.h); false with the reason in `error`.
  bool Save(const std::string& path, std::string& error) const;

  // ---- progress
  static std::vector<std::pair<std::string, StoredValue>> Snapshot(const KeyValueStore& store);
  void RestoreInto(KeyValueStore& store) const;
};

// Reads a recording as a stream: the header when opened, then one frame at a time, so a file of any
// size (or an endless device) costs only a line of memory. A line longer than `kMaxLine` bytes is
// refused like any damage.
class RecordingReader {
 public:
  static constexpr size_t kMaxLine = size_t{1} << 20;

  // Opens the file and reads its header; null with `error` set ("line 3: ...") when it cannot.
  static std::unique_ptr<RecordingReader> Open(const std::string& path, std::string& error);
  static std::unique_ptr<RecordingReader> FromStream(std::unique_ptr<std::istream> in, std::string& error);
  // Reads the whole file once and returns what is wrong with it ("" when nothing): a replay is
  // refused before it starts, not half way.
  static std::string Validate(const std::string& path);
  ~RecordingReader();

  const Recording& header() const { return _header; }  // everything but the frames
  long long frameCount() const { return _frameCount; }
  // The next frame, or nothing: at the end (`ended()`), or at damage (`error()` says where).
  std::optional<Recording::Frame> Next();
  bool ended() const { return _ended; }
  const std::string& error() const { return _error; }

 private:
  explicit RecordingReader(std::unique_ptr<std::istream> in);
  bool ReadHeader();
  bool NextLine(std::vector<std::string>& words);  // false at the end of the file or at a line too long
  void HoldLine(std::vector<std::string> words);   // the next NextLine gives these again
  bool Fail(const std::string& what);

  std::unique_ptr<std::istream> _in;
  Recording _header;
  long long _frameCount = 0, _framesRead = 0;
  long long _runLeft = 0;
  float _runDt = 0;
  std::optional<uint64_t> _runCheck;
  int _screenWidth = 0, _screenHeight = 0;  // read for the next frame
  int _lineNo = 0;
  bool _held = false, _tooLong = false, _done = false, _ended = false;
  std::vector<std::string> _heldWords;
  std::string _error;
};

// A hash of every file below `folder` (relative paths and contents, in path order), 16 hex digits.
std::string ContentHash(const std::string& folder);

// Collects the frames of a running world into `recording` (the world must outlive the recorder),
// with the state checksum every `Recording::kCheckEvery` frames. At `Recording::kMaxFrames` it
// stops, with one warning; the run goes on.
class Recorder {
 public:
  // With `trace`, every state check also appends its parts there (see StateChecksum.h).
  Recorder(World& world, Recording& recording, std::string* trace = nullptr);

 private:
  Recording& _recording;
  std::string* _trace;
  bool _full = false;
  int _screenWidth = 0, _screenHeight = 0;  // last recorded
};

// Feeds a recording's input to a world, frame by frame, as it reads it; input from the devices is
// dropped. At every frame that carries a state check it compares the world's checksum and reports
// the first frame where they differ (one error; the replay goes on).
class Replayer {
 public:
  // With `trace`, every state check also appends its parts there (see StateChecksum.h).
  Replayer(World& world, std::unique_ptr<RecordingReader> reader, std::string* trace = nullptr);
  // The time of the next frame to step, or nothing once the recording has ended (or is damaged).
  std::optional<float> NextFrameTime();
  // The first frame whose state differs from the recorded one (0: none so far).
  int64_t firstDifference() const { return _firstDifference; }
  int64_t checksCompared() const { return _compared; }
  // Damage found while reading ("" when none).
  const std::string& error() const { return _reader->error(); }

 private:
  void Inject();
  void Compare();
  World& _world;
  Input& _input;
  std::unique_ptr<RecordingReader> _reader;
  std::string* _trace;
  std::optional<Recording::Frame> _next;    // read, not stepped yet
  std::optional<uint64_t> _expected;        // the check of the frame being stepped
  int _screenWidth = 0, _screenHeight = 0;  // the recorded screen size (0: none recorded)
  bool _loaded = false;
  int64_t _firstDifference = 0, _compared = 0;
};

}  // namespace fs
