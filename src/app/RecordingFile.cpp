// Recording files: writing and reading the text format of docs/replay-format.md. Kept apart from
// the recorder and the replayer so that the reader can be fuzzed on its own.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/AtomicFile.h"
#include "app/Replay.h"

namespace fs {

namespace {

constexpr const char* kMagic = "fiveseals-replay";

std::string Number(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));
  return b;
}

// Words are separated by spaces; a word escapes '%', space, and control characters as %XX.
std::string Escape(std::string_view s) {
  std::string out;
  for (unsigned char c : s) {
    if (c == '%' || c <= ' ' || c == 0x7f) {
      char b[4];
      std::snprintf(b, sizeof b, "%%%02X", c);
      out += b;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out.empty() ? "%" : out;  // a lone "%" is the empty word
}

bool Unescape(std::string_view s, std::string& out) {
  out.clear();
  if (s == "%") return true;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    if (i + 2 >= s.size()) return false;
    auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    if (!hex(s[i + 1]) || !hex(s[i + 2])) return false;
    out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
    i += 2;
  }
  return true;
}

const char* KindCode(InputEvent::Kind k) {
  switch (k) {
    case InputEvent::Kind::Down: return "d";
    case InputEvent::Kind::Move: return "m";
    case InputEvent::Kind::Up: return "u";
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

bool ParseFloat(const std::string& s, float& out) {
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v) || std::fabs(v) > 3.4e38) return false;
  out = static_cast<float>(v);
  return true;
}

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
  for (size_t i = 0; i < frames.size();) {
    const Frame& f = frames[i];
    if (f.events.empty()) {
      size_t n = 1;
      while (i + n < frames.size() && frames[i + n].events.empty() && frames[i + n].dt == f.dt) ++n;
      o << "r " << n << ' ' << Number(f.dt) << '\n';
      i += n;
      continue;
    }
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
    ++i;
  }
  o << "end\n";
  return o.str();
}

bool Recording::Save(const std::string& path, std::string& error) const {
  return WriteFileAtomically(path, Write(), error);
}

// ---- reading

std::optional<Recording> Recording::Read(const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(lineNo) + ": " + what;
    return std::optional<Recording>();
  };
  auto next = [&](std::vector<std::string>& w) {
    while (std::getline(in, line)) {
      ++lineNo;
      w = Words(line);
      if (!w.empty()) return true;
    }
    ++lineNo;
    w.clear();
    return false;
  };
  Recording r;
  std::vector<std::string> w;
  long long n = 0;
  if (!next(w) || w.size() != 2 || w[0] != kMagic) return fail("not a recording of this game");
  if (!ParseInt(w[1], 1, 1 << 20, n)) return fail("bad format number");
  if (n != kFormat)
    return fail("format " + w[1] + " is not known to this version (it reads format " + std::to_string(kFormat) + ")");
  auto field = [&](const char* name, std::string& out) {
    if (!next(w) || w.size() != 2 || w[0] != name || !Unescape(w[1], out)) return false;
    return true;
  };
  std::string seedText;
  if (!field("game", r.gameVersion)) return fail("expected 'game <version>'");
  if (!field("content", r.contentHash)) return fail("expected 'content <hash>'");
  if (!field("seed", seedText)) return fail("expected 'seed <number>'");
  {
    char* end = nullptr;
    errno = 0;
    unsigned long long s = std::strtoull(seedText.c_str(), &end, 10);
    if (seedText.empty() || seedText[0] == '-' || *end || errno == ERANGE) return fail("bad seed");
    r.seed = s;
  }
  if (!field("rewarded", r.rewarded)) return fail("expected 'rewarded <policy>'");
  if (r.rewarded != "grant" && r.rewarded != "deny" && r.rewarded != "alternate" && r.rewarded != "ask")
    return fail("unknown rewarded policy '" + r.rewarded + "'");

  if (!next(w) || w.size() != 2 || w[0] != "progress" || !ParseInt(w[1], 0, 1 << 24, n))
    return fail("expected 'progress <count>'");
  for (long long i = 0; i < n; ++i) {
    if (!next(w) || w.size() != 3) return fail("expected a stored value");
    std::string key, s;
    if (!Unescape(w[1], key)) return fail("bad key");
    if (w[0] == "i") {
      long long v = 0;
      if (!ParseInt(w[2], INT32_MIN, INT32_MAX, v)) return fail("bad whole number");
      r.progress.emplace_back(key, static_cast<int32_t>(v));
    } else if (w[0] == "f") {
      float v = 0;
      if (!ParseFloat(w[2], v)) return fail("bad number");
      r.progress.emplace_back(key, v);
    } else if (w[0] == "t") {
      if (!Unescape(w[2], s)) return fail("bad text");
      r.progress.emplace_back(key, s);
    } else {
      return fail("unknown value type '" + w[0] + "'");
    }
  }

  long long frameCount = 0;
  if (!next(w) || w.size() != 2 || w[0] != "frames" || !ParseInt(w[1], 0, 1LL << 62, frameCount))
    return fail("expected 'frames <count>'");
  if (frameCount > kMaxFrames)
    return fail("the header says " + w[1] + " frames, more than a recording holds (" + std::to_string(kMaxFrames) +
                ")");
  r.frames.reserve(static_cast<size_t>(std::min<long long>(frameCount, 1 << 20)));
  while (next(w)) {
    if (w[0] == "end" && w.size() == 1) {
      if (static_cast<long long>(r.frames.size()) != frameCount)
        return fail("the recording holds " + std::to_string(r.frames.size()) + " frames, its header says " +
                    std::to_string(frameCount));
      return r;
    }
    float dt = 0;
    if (w[0] == "r" && w.size() == 3) {
      long long count = 0;
      if (!ParseInt(w[1], 1, frameCount, count) || !ParseFloat(w[2], dt) || dt < 0) return fail("bad run of frames");
      if (static_cast<long long>(r.frames.size()) + count > frameCount) return fail("more frames than the header says");
      r.frames.insert(r.frames.end(), static_cast<size_t>(count), Frame{dt, {}});
      continue;
    }
    long long events = 0;
    if (w[0] != "f" || w.size() != 3 || !ParseFloat(w[1], dt) || dt < 0 || !ParseInt(w[2], 1, 1 << 20, events))
      return fail("expected a frame");
    if (static_cast<long long>(r.frames.size()) >= frameCount) return fail("more frames than the header says");
    Frame frame{dt, {}};
    for (long long i = 0; i < events; ++i) {
      if (!next(w)) return fail("the frame's events end early");
      InputEvent e;
      long long id = 0;
      const std::string& k = w[0];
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
      e.id = static_cast<int>(id);
      frame.events.push_back(std::move(e));
    }
    r.frames.push_back(std::move(frame));
  }
  return fail("the recording ends without 'end' (cut short?)");
}

std::optional<Recording> Recording::Load(const std::string& path, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::stringstream s;
  s << f.rdbuf();
  return Read(s.str(), error);
}

}  // namespace fs
