#pragma once
// Problems found while loading content: each one is logged as one error line
// "file:line: field path: message" and kept for the content checker.
#include <string>
#include <vector>

namespace fs {

struct Problem {
  std::string file;  // resource file, relative to the content root
  int line = 0;
  std::string where;  // object and field path ("Portal/Portal.points[2]")
  std::string message;
  std::string Text() const;
};

class Problems {
 public:
  void Add(Problem p);  // logs it and keeps it
  const std::vector<Problem>& all() const { return _all; }
  bool empty() const { return _all.empty(); }
  size_t size() const { return _all.size(); }
  void Clear() { _all.clear(); }

 private:
  std::vector<Problem> _all;
};

}  // namespace fs
