#include "platform/runtime/Log.h"

#include <cstdio>

#include "platform/runtime/LogFile.h"

namespace fs::Log {
namespace {
struct State {
  LogFile file;
  bool echo = true;
  Level minLevel = Level::Info;
  Capture* capture = nullptr;
};
// Never freed: destruction steps that run during static destruction may still log.
State& S() {
  static State* s = new State;
  return *s;
}
}  // namespace

const char* LevelName(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "info";
}

void Write(Level level, std::string_view text) {
  State& s = S();
  if (level < s.minLevel) return;
  if (s.capture) s.capture->_lines.push_back({level, std::string(text)});
  // One fprintf per sink: each line is written whole.
  if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  if (s.file.isOpen()) {
    std::string line = std::string("[") + LevelName(level) + "] ";
    line.append(text);
    line += '\n';
    s.file.Write(line);
    // Info lines wait in the buffer; a warning or an error is on disk at once, with what came before.
    if (level >= Level::Warning) s.file.Flush();
  }
}

void Flush() { S().file.Flush(); }

bool SetFile(const std::string& path) {
  State& s = S();
  s.file.Close();
  if (path.empty()) return true;
  std::string error;
  if (s.file.Open(path, error)) return true;
  Error("the log file \"" + path + "\" cannot be opened (" + error + "); lines go to the terminal only");
  return false;
}

std::string Shorten(std::string_view text, size_t max) {
  if (text.size() <= max) return std::string(text);
  size_t keep = max;
  // Never cut a UTF-8 sequence in two.
  while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  return std::string(text.substr(0, keep)) + "... (" + std::to_string(text.size()) + " bytes)";
}

void SetEcho(bool echo) { S().echo = echo; }
void SetMinLevel(Level level) { S().minLevel = level; }

Capture::Capture() : _previous(S().capture), _previousEcho(S().echo) {
  S().capture = this;
  S().echo = false;
}

Capture::~Capture() {
  S().capture = _previous;
  S().echo = _previousEcho;
}

int Capture::Count(std::string_view text) const {
  int n = 0;
  for (auto& l : _lines) n += l.text == text;
  return n;
}
int Capture::Count(Level level, std::string_view text) const {
  int n = 0;
  for (auto& l : _lines) n += l.level == level && l.text == text;
  return n;
}
int Capture::CountLevel(Level level) const {
  int n = 0;
  for (auto& l : _lines) n += l.level == level;
  return n;
}
bool Capture::Contains(std::string_view fragment) const {
  for (auto& l : _lines)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace fs::Log
