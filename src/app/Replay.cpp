/*
 * Captures a run frame by frame and feeds it back into a world to see whether the same state
 * results. Recorder opens a frame in the input phase, fills in its events when they are dispatched
 * and adds a checksum on every 60th frame. On replay, the caller asks NextFrameTime for the step
 * length and steps the world; Inject then queues the recorded events, and Compare checks the state
 * at the end of that frame. The other functions copy stored progress in and out and hash a content
 * folder.
 */
#include "app/Replay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/StateChecksum.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/storage/KeyValueStore.h"

namespace fs {

namespace {
// Recorder and Replayer share this order so that both take the checksum at the same point of a
// frame; otherwise a system running between the two points could make a faithful replay look
// different.
constexpr int kStateCheckOrder = 900;

// The checksum, with its parts appended to `trace` under the frame's number when there is one.
uint64_t CheckState(World& world, std::string* trace) {
  if (trace) *trace += "frame " + std::to_string(world.clock().frameCount) + "\n";
  return StateChecksum(world, trace);
}

}  // namespace

// ---- progress

std::vector<std::pair<std::string, StoredValue>> Recording::Snapshot(const KeyValueStore& store) {
  std::vector<std::pair<std::string, StoredValue>> out;
  std::vector<std::string> keys = store.Keys();
  std::sort(keys.begin(), keys.end());
  for (const std::string& k : keys) {
    switch (*store.TypeOf(k)) {
      case ValueType::Int: out.emplace_back(k, store.GetInt(k)); break;
      case ValueType::Float: out.emplace_back(k, store.GetFloat(k)); break;
      case ValueType::String: out.emplace_back(k, store.GetString(k)); break;
    }
  }
  return out;
}

// Only sets the recorded keys: a key that the store already holds and the recording lacks keeps
// its value.
void Recording::RestoreInto(KeyValueStore& store) const {
  for (const auto& [key, value] : progress) {
    switch (TypeOfValue(value)) {
      case ValueType::Int: store.SetInt(key, std::get<int32_t>(value)); break;
      case ValueType::Float: store.SetFloat(key, std::get<float>(value)); break;
      case ValueType::String: store.SetString(key, std::get<std::string>(value)); break;
    }
  }
}

// ---- content hash (FNV-1a, 64 bits)

std::string ContentHash(const std::string& folder) {
  namespace fsys = std::filesystem;
  std::vector<std::string> files;
  std::error_code ec;
  for (fsys::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(fsys::relative(it->path(), folder, ec).generic_string());
  // Directory iteration has no specified order, and the hash depends on order.
  std::sort(files.begin(), files.end());
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
  };
  for (const std::string& f : files) {
    // The extra byte is the string's terminating zero, which parts the name from the contents: a
    // file "ab" holding "c" and a file "a" holding "bc" feed different bytes.
    mix(f.data(), f.size() + 1);
    std::ifstream in(folder + "/" + f, std::ios::binary);
    // A short last read fails but still leaves its bytes counted in gcount: a file of 20000 bytes
    // gives 16384, then 3616, then 0, which ends the loop.
    char buf[1 << 14];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) mix(buf, static_cast<size_t>(in.gcount()));
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

// ---- recording and replaying

Recorder::Recorder(World& world, Recording& recording, std::string* trace) : _recording(recording), _trace(trace) {
  world.AddSystem(Phase::Input, -30, [this, &world] {
    if (_full) return;
    if (static_cast<long long>(_recording.frames.size()) >= Recording::kMaxFrames) {
      _full = true;
      Log::Warning("recording: full at " + std::to_string(Recording::kMaxFrames) +
                   " frames; the rest of the run is not recorded");
      return;
    }
    _recording.frames.push_back({world.clock().unscaledDeltaTime, {}, std::nullopt});
    // The size is stored only when it changes. The remembered size starts at 0 by 0, so the first
    // frame carries the real one.
    if (world.screenWidth() != _screenWidth || world.screenHeight() != _screenHeight) {
      _screenWidth = _recording.frames.back().screenWidth = world.screenWidth();
      _screenHeight = _recording.frames.back().screenHeight = world.screenHeight();
    }
  });
  world.GetModule<Input>().onDispatch.AddListener([this](const std::vector<InputEvent>& events) {
    // Once full, back() is the last recorded frame, and later events must not replace its own.
    if (!_full && !_recording.frames.empty()) _recording.frames.back().events = events;
  });
  // At the very end of the frame's work, where the replayer compares (before drawing, which changes
  // nothing the checksum covers).
  world.AddSystem(Phase::EndOfFrame, kStateCheckOrder, [this, &world] {
    if (_full || _recording.frames.empty()) return;
    if (static_cast<long long>(_recording.frames.size()) % Recording::kCheckEvery == 0)
      _recording.frames.back().check = CheckState(world, _trace);
  });
}

Replayer::Replayer(World& world, std::unique_ptr<RecordingReader> reader, std::string* trace)
    : _world(world), _input(world.GetModule<Input>()), _reader(std::move(reader)), _trace(trace) {
  world.AddSystem(Phase::Input, -20, [this] { Inject(); });
  world.AddSystem(Phase::EndOfFrame, kStateCheckOrder, [this] { Compare(); });
}

std::optional<float> Replayer::NextFrameTime() {
  // Holds at most one frame ahead: repeated calls return the same time until Inject consumes the
  // frame. After the end _loaded stays true with _next empty, so the reader is not asked again.
  if (!_loaded) {
    _loaded = true;
    _next = _reader->Next();
  }
  if (!_next) return std::nullopt;
  return _next->dt;
}

void Replayer::Inject() {
  // Both resets come before the early return, so after the recording ends queued device input is
  // still dropped and an old check is not compared again.
  _input.DropQueued();
  _expected.reset();
  if (!_loaded) NextFrameTime();
  if (!_next) return;
  for (const InputEvent& e : _next->events) _input.Queue(e);
  _expected = _next->check;
  if (_next->screenWidth > 0) {
    _screenWidth = _next->screenWidth;
    _screenHeight = _next->screenHeight;
  }
  // The recorded size holds, whatever size the replaying window or machine has.
  if (_screenWidth > 0 && (_world.screenWidth() != _screenWidth || _world.screenHeight() != _screenHeight))
    _world.SetScreenSize(_screenWidth, _screenHeight);
  _loaded = false;  // the frame after this one is read when its time is asked for
  _next.reset();
}

void Replayer::Compare() {
  if (!_expected) return;
  ++_compared;
  uint64_t now = CheckState(_world, _trace);
  // The checksum is computed before this test so that the trace goes on after the first
  // difference, the only one reported.
  if (now == *_expected || _firstDifference) return;
  _firstDifference = _world.clock().frameCount;
  char b[64];
  std::snprintf(b, sizeof b, "%016llx, recorded %016llx", static_cast<unsigned long long>(now),
                static_cast<unsigned long long>(*_expected));
  Log::Error("replay: the state differs from the recording at frame " + std::to_string(_firstDifference) +
             " (checksum " + b + "): the run has left the recorded one");
}

}  // namespace fs
