#pragma once
// DrawList: everything a renderer backend needs to draw one frame, as plain values filled on the
// scene side (DrawListBuilder): the views (cameras with a target texture first, then the main
// camera), each with its matrices and the shapes it sees; the blob shadows with their ground points;
// the particles; the game time the animated materials turn by; the render settings in force. The
// backend reads nothing else of the world for the 3D part (no camera lookups, no clock, no physics).
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/render/RenderScene.h"

namespace fs {

class RenderSettings;

struct ViewDraw {
  Matrix4 view{1.f};        // world to camera
  Matrix4 projection{1.f};  // camera to clip
  Vector3 eye{0.f};
  int cullingMask = ~0;
  Color background;
  std::string targetTexture;  // "" for the screen
  int targetWidth = 0, targetHeight = 0;
  std::vector<DrawItem> items;  // opaque first, then transparent far to near (RenderScene::Collect)
};

// A soft dark disc on the first surface below a shape that casts one.
struct ShadowDraw {
  Vector3 ground{0.f};  // centre of the disc: below the shape, on the surface
  float radius = 0.f;
  int layer = 0;
};

struct ParticleDraw {
  Vector3 position{0.f};
  float size = 0.f;
  Color color;
  int layer = 0;
};

struct DrawList {
  std::vector<ViewDraw> targets;  // cameras drawing into render textures, in the rig's order
  ViewDraw main;                  // the main camera (valid when hasMain)
  bool hasMain = false;
  std::vector<ShadowDraw> shadows;
  std::vector<ParticleDraw> particles;
  double time = 0.0;                         // game seconds
  const RenderSettings* settings = nullptr;  // the settings in force; null: the defaults
};

}  // namespace fs
