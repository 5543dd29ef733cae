#pragma once
// Where an object is drawn this frame: below a character motor or a simulated rigid body, the body's
// interpolated pose between its last two physics steps, then the local chain down to the object;
// elsewhere its transform. The mesh renderer draws with it, and a camera that frames a moving
// character follows it, so that the camera moves with the drawn body every frame, not with the
// physics steps (which a frame may have none or two of).
#include "platform/math/Math.h"

namespace fs {

class Transform;

Matrix4 DrawnMatrix(const Transform& t);
Vector3 DrawnPosition(const Transform& t);

}  // namespace fs
