/*
 * Builds a problem's text, dropping a line number of 0 and an empty field path; logging comes
 * before the move that empties it.
 */
#include "platform/resources/Problems.h"

#include "platform/runtime/Log.h"

namespace fs {

std::string Problem::Text() const {
  std::string s = file;
  if (line > 0) s.append(":").append(std::to_string(line));
  s += ": ";
  if (!where.empty()) s += where + ": ";
  return s + message;
}

void Problems::Add(Problem p) {
  Log::Error(p.Text());
  _all.push_back(std::move(p));
}

}  // namespace fs
