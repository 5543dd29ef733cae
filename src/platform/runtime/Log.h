#pragma once
// The log: single lines with a level, to stderr and to a log file; tests capture the lines.
#include <string>
#include <string_view>
#include <vector>

namespace fs::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view text);
inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

// Opens (appends to) the log file; an empty path closes it. Returns false, after one error line
// saying why, when it cannot be opened. The file is buffered: info lines reach it in blocks, a
// warning or an error at once (with the lines before it), and Flush (pause, quit) writes the rest.
// At 8 MB it is rotated: the old lines move to "<path>.1".
bool SetFile(const std::string& path);
void Flush();
// Whether lines also go to stderr (on by default; tests turn it off while capturing).
void SetEcho(bool echo);
// Lines below this level are dropped (info by default).
void SetMinLevel(Level level);
const char* LevelName(Level level);
// `text` cut to at most `max` bytes (a name from a file or a save can be megabytes long), marked
// with its full length when cut: "Fores... (10485760 bytes)".
std::string Shorten(std::string_view text, size_t max = 120);

struct Line {
  Level level;
  std::string text;
};

// While a Capture lives, every line is also recorded into it (and not echoed to stderr).
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<Line>& lines() const { return _lines; }
  // Number of lines whose text equals `text` exactly (any level, or only the given one).
  int Count(std::string_view text) const;
  int Count(Level level, std::string_view text) const;
  int CountLevel(Level level) const;
  // True when some line contains `fragment`.
  bool Contains(std::string_view fragment) const;
  void Clear() { _lines.clear(); }

 private:
  friend void Write(Level, std::string_view);
  std::vector<Line> _lines;
  Capture* _previous;
  bool _previousEcho;
};

}  // namespace fs::Log
