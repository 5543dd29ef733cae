// Recording files: writing and reading the text format of docs/replay-format.md. Kept apart from
// the recorder and the replayer so that the reader can be fuzzed on its own.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

#include "app/AtomicFile.h"
#include "app/Replay.h"

namespace fs {

namespace {

// First word of the file; ReadHeader refuses a file that starts with anything else.
constexpr const char* kMagic = "fiveseals-replay";

// Nine significant digits bring a float back exactly when ParseFloat reads it, so a replay steps
// by the recorded times. A 60th of a second is written as 0.0166666675.
std::string Number(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));
  return b;
}

// Words are separated by spaces; a word escapes '%', space, and control characters as %XX.
std::string Escape(std::string_view s) {
  std::string out;
  // Unsigned matters: bytes of UTF-8 letters are 0x80 and up and pass through unchanged, while as
  // signed chars they would be negative and be escaped as control characters. "a b" becomes
  // "a%20b".
  for (unsigned char c : s) {
    if (c == '%' || c <= ' ' || c == 0x7f) {
      char b[4];
      std::snprintf(b, sizeof b, "%%%02X", c);
      out += b;
    } else {
      out += static_cast<char>(c);
    }
  }
  // An empty word would vanish when Words splits the line and the fields after it would move up by
  // one, so it needs a visible form.
  return out.empty() ? "%" : out;  // a lone "%" is the empty word
}

// Undoes Escape. On a false result the output may hold the part decoded so far.
bool Unescape(std::string_view s, std::string& out) {
  out.clear();
  if (s == "%") return true;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Both digits must exist: in "a%4" the sign is at 1 and the size is 3, so 1 + 2 >= 3 refuses
    // it.
    if (i + 2 >= s.size()) return false;
    auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    // Checked by hand because std::stoi would throw on "zz" and read "4z" as 4.
    if (!hex(s[i + 1]) || !hex(s[i + 2])) return false;
    out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
    // Steps over the two digits; the loop's own increment steps over the percent sign.
    i += 2;
  }
  return true;
}

// RecordingReader::Next tests for these same letters, so a new kind needs a branch in both places;
// the reader refuses "?" as an unknown event.
const char* KindCode(InputEvent::Kind k) {
  switch (k) {
    case InputEvent::Kind::Down: return "d";
    case InputEvent::Kind::Move: return "m";
    case InputEvent::Kind::Up: return "u";
    // A state check line starts with "c" too. The reader tells them apart by position: the frame's
    // record says how many event lines follow, and a "c" after those is a check.
    case InputEvent::Kind::Cancel: return "c";
    case InputEvent::Kind::Key: return "k";
    case InputEvent::Kind::Pad: return "p";
    case InputEvent::Kind::Stick: return "s";
  }
  return "?";
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream in(line);
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

// Parses as double so that the range can be tested before narrowing: 1e39 is finite as a double
// but does not fit a float. Empty text would pass as 0, so callers must hand in words from Words,
// which are not empty.
bool ParseFloat(const std::string& s, float& out) {
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v) || std::fabs(v) > 3.4e38) return false;
  out = static_cast<float>(v);
  return true;
}

// Accepts a whole word within lo and hi, both included, and leaves the output alone on failure.
// errno is cleared first because strtoll sets it on overflow but does not reset it, and a stale
// ERANGE would refuse a good number.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

// ---- writing

std::string Recording::Write() const {
  // ReadHeader expects these lines in exactly this order, and each count must stand before its
  // items, since the reader uses it to know how many lines to take.
  std::ostringstream o;
  o << kMagic << ' ' << kFormat << '\n';
  o << "game " << Escape(gameVersion) << '\n';
  o << "content " << Escape(contentHash) << '\n';
  o << "seed " << seed << '\n';
  o << "rewarded " << Escape(rewarded) << '\n';
  o << "progress " << progress.size() << '\n';
  for (const auto& [key, value] : progress) {
    switch (TypeOfValue(value)) {
      case ValueType::Int: o << "i " << Escape(key) << ' ' << std::get<int32_t>(value) << '\n'; break;
      case ValueType::Float: o << "f " << Escape(key) << ' ' << Number(std::get<float>(value)) << '\n'; break;
      case ValueType::String: o << "t " << Escape(key) << ' ' << Escape(std::get<std::string>(value)) << '\n'; break;
    }
  }
  o << "frames " << frames.size() << '\n';
  auto check = [&o](const Frame& f) {
    if (!f.check) return;
    char b[24];
    // Padded to 16 hex digits because the reader refuses any other length: 255 is written as
    // 00000000000000ff.
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(*f.check));
    o << "c " << b << '\n';
  };
  // A screen size goes before the record of its frame (of a run: the first), which a run starts at.
  auto screen = [&o](const Frame& f) {
    if (f.screenWidth > 0) o << "screen " << f.screenWidth << ' ' << f.screenHeight << '\n';
  };
  for (size_t i = 0; i < frames.size();) {
    const Frame& f = frames[i];
    if (f.events.empty()) {
      // A run ends at a checked frame: the check follows the run's record.
      size_t n = 1;
      // Joins frames without events and with exactly equal times. A run has room for one screen
      // size, on its first frame, and one check, on its last, so a new size or a check ends it.
      // Ten equal idle frames with a check on the fourth give "r 4", the check, then "r 6".
      while (!frames[i + n - 1].check && i + n < frames.size() && frames[i + n].events.empty() &&
             frames[i + n].dt == f.dt && frames[i + n].screenWidth == 0)
        ++n;
      screen(f);
      o << "r " << n << ' ' << Number(f.dt) << '\n';
      check(frames[i + n - 1]);
      i += n;
      continue;
    }
    screen(f);
    o << "f " << Number(f.dt) << ' ' << f.events.size() << '\n';
    for (const InputEvent& e : f.events) {
      o << KindCode(e.kind);
      switch (e.kind) {
        case InputEvent::Kind::Down:
        case InputEvent::Kind::Move:
        case InputEvent::Kind::Up:
        case InputEvent::Kind::Stick: o << ' ' << e.id << ' ' << Number(e.value.x) << ' ' << Number(e.value.y); break;
        case InputEvent::Kind::Cancel: o << ' ' << e.id; break;
        case InputEvent::Kind::Key:
        case InputEvent::Kind::Pad: o << ' ' << Escape(e.name) << ' ' << (e.down ? 1 : 0); break;
      }
      o << '\n';
    }
    check(f);
    ++i;
  }
  // Lets the reader tell a complete file from one cut off between two frames.
  o << "end\n";
  return o.str();
}

bool Recording::Save(const std::string& path, std::string& error) const {
  return WriteFileAtomically(path, Write(), error);
}

// ---- reading

RecordingReader::RecordingReader(std::unique_ptr<std::istream> in) : _in(std::move(in)) {}
RecordingReader::~RecordingReader() = default;

std::unique_ptr<RecordingReader> RecordingReader::Open(const std::string& path, std::string& error) {
  auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!*file) {
    error = "cannot read " + path;
    return nullptr;
  }
  return FromStream(std::move(file), error);
}

std::unique_ptr<RecordingReader> RecordingReader::FromStream(std::unique_ptr<std::istream> in, std::string& error) {
  std::unique_ptr<RecordingReader> r(new RecordingReader(std::move(in)));
  if (!r->ReadHeader()) {
    // The message lives in the reader, which is destroyed on return, so it is copied out first.
    error = r->_error;
    return nullptr;
  }
  return r;
}

// The first message wins, because callers often fail again with a vaguer one: readCheck's reason
// survives the "bad state check" that Next adds. Setting _done makes later calls of Next return
// nothing, and the false result lets callers fail and return in one statement.
bool RecordingReader::Fail(const std::string& what) {
  if (_error.empty()) _error = "line " + std::to_string(_lineNo) + ": " + what;
  _done = true;
  return false;
}

// Gives the words of the next line that is not blank, so after a true result the first word
// exists. False means the end of the file or, with _tooLong set, a line over the limit.
bool RecordingReader::NextLine(std::vector<std::string>& w) {
  // A held line was counted when it was first read, so the line number stays as it is.
  if (_held) {
    _held = false;
    w = std::move(_heldWords);
    return true;
  }
  std::string line;
  for (;;) {
    line.clear();
    ++_lineNo;
    bool any = false;
    for (int c; (c = _in->get()) != std::char_traits<char>::eof();) {
      any = true;
      if (c == '\n') break;
      // Reading byte by byte with a limit keeps a huge file without line breaks from being pulled
      // into memory as one line.
      if (line.size() >= kMaxLine) {
        _tooLong = true;
        return false;
      }
      line += static_cast<char>(c);
    }
    // A last line without a line break has set the flag and is still returned; a read that got no
    // byte at all is the end.
    if (!any) return false;  // the end of the file
    w = Words(line);
    if (!w.empty()) return true;
  }
}

// Puts back one line for the next NextLine call. There is room for one: holding a second before
// the first is taken would lose the first.
void RecordingReader::HoldLine(std::vector<std::string> w) {
  _held = true;
  _heldWords = std::move(w);
}

bool RecordingReader::ReadHeader() {
  Recording& r = _header;
  std::vector<std::string> w;
  long long n = 0;
  auto next = [&] {
    if (NextLine(w)) return true;
    w.clear();
    return false;
  };
  auto tooLong = [&] { return Fail("longer than " + std::to_string(kMaxLine) + " bytes (not a recording?)"); };
  // Some other kind of file may have no line break for a long stretch, so hitting the length limit
  // on the first line gets its own message.
  if (!next()) return _tooLong ? tooLong() : Fail("not a recording of this game");
  if (w.size() != 2 || w[0] != kMagic) return Fail("not a recording of this game");
  if (!ParseInt(w[1], 1, 1 << 20, n)) return Fail("bad format number");
  if (n < Recording::kOldestFormat || n > Recording::kFormat)
    return Fail("format " + w[1] + " is not known to this version (it reads formats " +
                std::to_string(Recording::kOldestFormat) + " to " + std::to_string(Recording::kFormat) + ")");
  r.format = static_cast<int>(n);
  auto field = [&](const char* name, std::string& out) {
    return next() && w.size() == 2 && w[0] == name && Unescape(w[1], out);
  };
  auto expected = [&](const std::string& what) { return _tooLong ? tooLong() : Fail("expected " + what); };
  std::string seedText;
  if (!field("game", r.gameVersion)) return expected("'game <version>'");
  if (!field("content", r.contentHash)) return expected("'content <hash>'");
  if (!field("seed", seedText)) return expected("'seed <number>'");
  {
    char* end = nullptr;
    errno = 0;
    unsigned long long sd = std::strtoull(seedText.c_str(), &end, 10);
    // strtoull accepts a minus sign and wraps the value, so "-1" would become the largest seed if
    // the sign were not refused here.
    if (seedText.empty() || seedText[0] == '-' || *end || errno == ERANGE) return Fail("bad seed");
    r.seed = sd;
  }
  if (!field("rewarded", r.rewarded)) return expected("'rewarded <policy>'");
  if (r.rewarded != "grant" && r.rewarded != "deny" && r.rewarded != "alternate" && r.rewarded != "ask")
    return Fail("unknown rewarded policy '" + r.rewarded + "'");

  if (!next() || w.size() != 2 || w[0] != "progress" || !ParseInt(w[1], 0, 1 << 24, n))
    return expected("'progress <count>'");
  // Nothing is reserved from the count, so a large number over a short file just ends at the first
  // missing line.
  for (long long i = 0; i < n; ++i) {
    if (!next() || w.size() != 3) return expected("a stored value");
    std::string key, text;
    if (!Unescape(w[1], key)) return Fail("bad key");
    if (w[0] == "i") {
      long long v = 0;
      if (!ParseInt(w[2], INT32_MIN, INT32_MAX, v)) return Fail("bad whole number");
      r.progress.emplace_back(key, static_cast<int32_t>(v));
    } else if (w[0] == "f") {
      float v = 0;
      if (!ParseFloat(w[2], v)) return Fail("bad number");
      r.progress.emplace_back(key, v);
    } else if (w[0] == "t") {
      if (!Unescape(w[2], text)) return Fail("bad text");
      r.progress.emplace_back(key, text);
    } else {
      return Fail("unknown value type '" + w[0] + "'");
    }
  }

  if (!next() || w.size() != 2 || w[0] != "frames" || !ParseInt(w[1], 0, 1LL << 62, _frameCount))
    return expected("'frames <count>'");
  // The parse above allows far larger counts than this, so that an oversized recording is told the
  // real limit instead of "expected 'frames <count>'".
  if (_frameCount > Recording::kMaxFrames)
    return Fail("the header says " + w[1] + " frames, more than a recording holds (" +
                std::to_string(Recording::kMaxFrames) + ")");
  return true;
}

// Hands out one frame per call and unpacks runs as it goes, so a long idle stretch takes no
// memory. An empty result stands for both the proper end and a failure; _ended is set just for the
// former.
std::optional<Recording::Frame> RecordingReader::Next() {
  if (_done) return std::nullopt;
  if (_runLeft > 0) {
    --_runLeft;
    ++_framesRead;
    Recording::Frame f{_runDt, {}, std::nullopt};
    // The check was read together with the run's record but describes the state after its last
    // frame: for "r 4" the first three frames carry none.
    if (_runLeft == 0) f.check = _runCheck;
    // Taking the size and leaving 0 gives it to the first frame of the run alone; the later ones
    // report no change.
    f.screenWidth = std::exchange(_screenWidth, 0);
    f.screenHeight = std::exchange(_screenHeight, 0);
    return f;
  }
  std::vector<std::string> w;
  auto fail = [&](const std::string& what) {
    Fail(_tooLong ? "longer than " + std::to_string(kMaxLine) + " bytes" : what);
    return std::optional<Recording::Frame>();
  };
  if (!NextLine(w)) return fail("the recording ends without 'end' (cut short?)");
  if (w[0] == "end" && w.size() == 1) {
    // Set before the counts are compared, while _ended follows after: an end line with the wrong
    // frame count stops the reading but remains a failure.
    _done = true;
    if (_framesRead != _frameCount)
      return fail("the recording holds " + std::to_string(_framesRead) + " frames, its header says " +
                  std::to_string(_frameCount));
    _ended = true;
    return std::nullopt;
  }
  // A screen size before the frame's record (format 2 on).
  if (w[0] == "screen") {
    if (_header.format < 2) return fail("a screen size in a format 1 recording");
    long long width = 0, height = 0;
    if (w.size() != 3 || !ParseInt(w[1], 1, 1 << 16, width) || !ParseInt(w[2], 1, 1 << 16, height))
      return fail("bad screen size");
    // This replaces the words with those of the following record, so the code below parses it as
    // if no size line had come. The size waits in the two members until a frame takes it.
    if (!NextLine(w) || (w[0] != "r" && w[0] != "f")) return fail("expected a frame after the screen size");
    _screenWidth = static_cast<int>(width);
    _screenHeight = static_cast<int>(height);
  }
  // The state check that may follow a frame's record (format 2 on).
  auto readCheck = [&](std::optional<uint64_t>& out) {
    std::vector<std::string> c;
    if (!NextLine(c)) return !_tooLong;  // the end is found (and judged) by the next call
    if (c[0] != "c") {
      // The check is optional, and its absence shows only once the next line has been read; that
      // line is the next record and must be put back.
      HoldLine(std::move(c));
      return true;
    }
    if (_header.format < 2) return Fail("a state check in a format 1 recording");
    char* end = nullptr;
    errno = 0;
    if (c.size() != 2 || c[1].size() != 16) return Fail("bad state check");
    unsigned long long v = std::strtoull(c[1].c_str(), &end, 16);
    if (*end || errno == ERANGE) return Fail("bad state check");
    out = v;
    return true;
  };
  float dt = 0;
  if (w[0] == "r" && w.size() == 3) {
    long long count = 0;
    // With a header of 0 frames the upper bound would fall below the lower one. Raising it to 1
    // lets "r 1" through to the next test, which gives the clearer reason.
    if (!ParseInt(w[1], 1, std::max<long long>(_frameCount, 1), count) || !ParseFloat(w[2], dt) || dt < 0)
      return fail("bad run of frames");
    if (_framesRead + count > _frameCount) return fail("more frames than the header says");
    // readCheck leaves its output alone when no check follows, so the previous run's check would
    // otherwise be repeated on this run.
    _runCheck.reset();
    if (!readCheck(_runCheck)) return fail("bad state check");
    _runDt = dt;
    _runLeft = count;
    // Goes one level deep: the run has at least one frame left, so the call returns from the
    // branch at the top.
    return Next();
  }
  long long events = 0;
  // At least one event is required, since Write stores frames without events as runs.
  if (w[0] != "f" || w.size() != 3 || !ParseFloat(w[1], dt) || dt < 0 || !ParseInt(w[2], 1, 1 << 20, events))
    return fail("expected a frame");
  if (_framesRead >= _frameCount) return fail("more frames than the header says");
  Recording::Frame frame{dt, {}, std::nullopt};
  for (long long i = 0; i < events; ++i) {
    if (!NextLine(w)) return fail("the frame's events end early");
    InputEvent e;
    long long id = 0;
    // Refers into w, so it holds until the next NextLine call replaces the words.
    const std::string& k = w[0];
    // Sticks share this branch because their lines have the same shape as touches: a number, then
    // x and y.
    bool pointer = k == "d" || k == "m" || k == "u" || k == "s";
    if (pointer) {
      if (w.size() != 4 || !ParseInt(w[1], -(1LL << 30), 1LL << 30, id) || !ParseFloat(w[2], e.value.x) ||
          !ParseFloat(w[3], e.value.y))
        return fail("bad pointer or stick event");
      e.kind = k == "d"   ? InputEvent::Kind::Down
               : k == "m" ? InputEvent::Kind::Move
               : k == "u" ? InputEvent::Kind::Up
                          : InputEvent::Kind::Stick;
      if (e.kind == InputEvent::Kind::Stick && id != 0 && id != 1) return fail("bad stick");
      e.down = e.kind == InputEvent::Kind::Down;
    } else if (k == "c") {
      if (w.size() != 2 || !ParseInt(w[1], -(1LL << 30), 1LL << 30, id)) return fail("bad cancel event");
      e.kind = InputEvent::Kind::Cancel;
    } else if (k == "k" || k == "p") {
      if (w.size() != 3 || !Unescape(w[1], e.name) || (w[2] != "0" && w[2] != "1")) return fail("bad key event");
      e.kind = k == "k" ? InputEvent::Kind::Key : InputEvent::Kind::Pad;
      e.down = w[2] == "1";
    } else {
      return fail("unknown event '" + k + "'");
    }
    // The ranges above keep the number within 2^30 either way, so it fits an int.
    e.id = static_cast<int>(id);
    frame.events.push_back(std::move(e));
  }
  if (!readCheck(frame.check)) return fail("bad state check");
  frame.screenWidth = std::exchange(_screenWidth, 0);
  frame.screenHeight = std::exchange(_screenHeight, 0);
  ++_framesRead;
  return frame;
}

std::optional<Recording> Recording::Read(const std::string& text, std::string& error) {
  std::unique_ptr<RecordingReader> reader =
      RecordingReader::FromStream(std::make_unique<std::istringstream>(text), error);
  if (!reader) return std::nullopt;
  Recording r = reader->header();
  // The header's count is unproven until the frames have been read, so the reservation stops at
  // 2^20 (1048576) frames; a longer recording grows the vector as it is read.
  r.frames.reserve(static_cast<size_t>(std::min<long long>(reader->frameCount(), 1 << 20)));
  while (std::optional<Frame> f = reader->Next()) r.frames.push_back(std::move(*f));
  // The loop ends the same way on a clean end and on an error, so a recording that broke off
  // halfway is refused here as a whole.
  if (!reader->ended()) {
    error = reader->error();
    return std::nullopt;
  }
  return r;
}

std::string RecordingReader::Validate(const std::string& path) {
  std::string error;
  std::unique_ptr<RecordingReader> reader = Open(path, error);
  if (!reader) return error;
  // Each frame is dropped as soon as it is parsed, so checking a long recording does not hold it
  // in memory. An empty result means the file is valid.
  while (reader->Next()) {
  }
  return reader->ended() ? "" : reader->error();
}

}  // namespace fs
