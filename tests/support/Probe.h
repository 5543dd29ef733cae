#pragma once
// Probe: a component that writes every life-cycle call it receives into a shared journal, so tests
// can compare the order of calls with what the engine promises.
#include <string>
#include <vector>

#include "platform/runtime/World.h"

namespace fs::test {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Probe : public Component {
 public:
  std::string label = "probe";
  int size = 0;          // a value a spawner sets right after instantiating
  int sizeAtStart = -1;  // what the first activation saw

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    sizeAtStart = size;
    Note("Start");
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }

 private:
  void Note(const char* step) { Journal().push_back(label + ":" + step); }
};

// Clears the journal and returns what it held.
inline std::vector<std::string> TakeJournal() {
  std::vector<std::string> out;
  out.swap(Journal());
  return out;
}

}  // namespace fs::test
