#pragma once
// VelkDissolve: eats a body away. After a delay every material below the object switches to the
// dissolve shader; then each frame its cut-off follows sin(t x speed) (0 intact, 1 gone: about 3.9 s
// with the default speed).
#include <string>
#include <vector>

#include "core/OVBehaviour.h"
#include "platform/math/Color.h"

namespace fs {

class MeshRenderer;

class VelkDissolve : public OVBehaviour {
 public:
  // ---- designer fields
  std::string shader = "Dissolve";
  std::string noise;  // noise texture ("" the built-in one)
  Color edgeColor{1.f, 0.55f, 0.2f, 1.f};
  float edgewidth = 0.116f;
  float speed = 0.4f;

  // ---- state
  std::vector<Ref<MeshRenderer>> renderers;
  float controller = 0;  // the current cut-off
  bool canDissolve = false;
  bool _startDissolve = false;
  float _t = 0;

  void Update() override;
  void Dissolve(float delay);
  void StartNow();  // the delayed part of Dissolve

 private:
  void SetCutoff(float value);
};

}  // namespace fs
