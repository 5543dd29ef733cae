#pragma once
// EventLog: a normalised log of what a run did, for golden runs: state changes, map loads, stored
// keys written, sounds, effects and music requested, in order, one line each, prefixed with the
// frame number. It holds no times, addresses or instance numbers, so two runs that do the same things
// give the same log.
#include <cstdint>
#include <string>
#include <vector>

namespace fs {

class World;

class EventLog {
 public:
  // Listens to `world` from now on (the world must outlive the log).
  explicit EventLog(World& world);
  const std::vector<std::string>& lines() const { return _lines; }
  std::string Text() const;
  // A line of the host's own (a bot's summary at the end of its run).
  void Note(const std::string& what) { Add(what); }

 private:
  void Add(const std::string& what);
  void Attach();

  World& _world;
  std::vector<std::string> _lines;
  bool _attachedGame = false, _attachedSound = false, _attachedStore = false;
  const void* _map = nullptr;
};

}  // namespace fs
