#pragma once

// Where a billboard figure is drawn: standing upright at its object's position, turned about the
// world's vertical axis so its face looks at the eye. Only the drawing turns; the object keeps its
// own pose (a skeleton walks and a key spins whatever way the figure is shown).

#include "engine/matrix4x4.h"
#include "engine/vector3.h"

namespace engine::desktop {

// The heading in degrees (0 = forward +Z, 90 = right +X) of a figure at `at` whose front faces
// `eye` horizontally: its local +Z then points away from the eye, like the view. With the eye
// straight above or below, fallbackHeading is kept.
float BillboardHeading(Vector3 at, Vector3 eye, float fallbackHeading);

// objectToWorld with its rotation replaced by the heading towards the eye; position and the
// size along each local axis are kept. A quad in the local XY plane facing -Z (Mesh::Quad)
// drawn with it shows its front, upright and not mirrored, to a camera at eye.
Matrix4x4 BillboardToWorld(const Matrix4x4& objectToWorld, Vector3 eye);

}  // namespace engine::desktop
