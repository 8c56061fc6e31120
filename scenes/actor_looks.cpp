/*
 * Builds the key and cauldron meshes from simple solids and pairs them with plain coloured
 * materials. Each mesh or material is made on the first call, kept in a function-local static and
 * handed to every later caller, so a change made through one returned pointer shows on all objects
 * that use it. Only the key is turned after assembly, by the inverse of the rotation its object is
 * later stood up with.
 */
#include "scenes/actor_looks.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/matrix4x4.h"
#include "scenes/figure_meshes.h"

namespace Dreadmere::ActorLooks {

namespace {

using engine::Vector3;
namespace fm = FigureMeshes;

std::shared_ptr<engine::Material> Plain(const std::string& name, engine::Color32 colour, bool unlit) {
  auto material = std::make_shared<engine::Material>();
  material->name = name;
  material->color = colour;
  material->unlit = unlit;
  return material;
}

}  // namespace

// A quarter turn about Z takes +X to +Y. KeyMesh applies the inverse, so the two cancel and must
// change together.
engine::Quaternion KeyStandUp() { return engine::Quaternion::Euler(0, 0, 90); }

std::shared_ptr<engine::Mesh> KeyMesh() {
  static const std::shared_ptr<engine::Mesh> mesh = [] {
    // Drawn upright (Y up, the blade at the bottom), then laid along +X: the object's stand-up
    // turn brings it upright again.
    engine::Mesh upright;
    // The bow's outer radius is 0.085 + 0.0175 = 0.1025, so its top lies at 0.2575. The shaft
    // below runs from -0.2 to 0.1, which makes 0.4575 in all, or about 0.55 after the scaling by
    // 1.2.
    fm::Append(upright, *fm::Ring(0.085f, 0.035f, 18), Vector3{0, 0.155f, 0});
    fm::Append(upright, *engine::Mesh::Box({0.045f, 0.3f, 0.045f}), Vector3{0, -0.05f, 0});
    // Both bits start inside the shaft, whose half width is 0.0225: this one spans x from 0.0175
    // to 0.1025, so no gap shows.
    fm::Append(upright, *engine::Mesh::Box({0.085f, 0.04f, 0.045f}), Vector3{0.06f, -0.17f, 0});
    fm::Append(upright, *engine::Mesh::Box({0.06f, 0.035f, 0.045f}), Vector3{0.045f, -0.1f, 0});
    // A collar over the joint of bow and shaft, deeper in Z than either so that it stands out.
    fm::Append(upright, *engine::Mesh::Box({0.07f, 0.025f, 0.06f}), Vector3{0, 0.075f, 0});
    auto laid = std::make_shared<engine::Mesh>();
    laid->name = "Key";
    // A little larger than life, to be made out down a corridor.
    fm::Append(
        *laid, upright,
        engine::Matrix4x4::Rotate(KeyStandUp().Inverse()) * engine::Matrix4x4::Scale({1.2f, 1.2f, 1.2f}));
    return laid;
  }();
  return mesh;
}

std::shared_ptr<engine::Material> KeyMaterial() {
  static const auto material = Plain("Key", {255, 214, 60, 255}, false);
  return material;
}

std::shared_ptr<engine::Mesh> CauldronPotMesh() {
  static const std::shared_ptr<engine::Mesh> mesh = [] {
    auto pot = std::make_shared<engine::Mesh>();
    pot->name = "Cauldron pot";
    // Narrow foot, wide belly, drawn-in neck, a rolled lip, and the inside down to the brew.
    const float rim = kCauldronRimHeight;
    // The order of the points decides which way the surface faces: up the outside the normals
    // point outwards, across the lip from 0.45 to 0.4 they point up, and down the inside they
    // point at the axis. Lathe closes both ends with discs, so the last point also gives the pot
    // an inner floor at 0.78, just under the brew's 0.8.
    fm::Append(*pot,
               *fm::Lathe({{0.18f, 0.12f},
                           {0.34f, 0.2f},
                           {0.47f, 0.38f},
                           {0.5f, 0.52f},
                           {0.46f, 0.68f},
                           {0.38f, rim - 0.1f},
                           {0.4f, rim - 0.04f},
                           {0.45f, rim},
                           {0.4f, rim},
                           {0.36f, kCauldronBrewHeight - 0.02f}},
                          20),
               Vector3{});
    // Three short legs under the belly.
    for (int leg = 0; leg < 3; ++leg) {
      // Legs stand 120 degrees apart at 0.27 from the axis: leg 0 at x 0, z 0.27 and leg 1 at
      // about x 0.234, z -0.135.
      const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(leg) / 3.0f;
      fm::Append(*pot, *engine::Mesh::Cylinder(0.045f, 0.2f, 6),
                 Vector3{0.27f * std::sin(a), 0.1f, 0.27f * std::cos(a)});
    }
    return pot;
  }();
  return mesh;
}

std::shared_ptr<engine::Material> CauldronPotMaterial() {
  // Dark iron, but light enough that the player's light shows its round belly.
  static const auto material = Plain("Cauldron", {95, 92, 100, 255}, false);
  return material;
}

std::shared_ptr<engine::Mesh> CauldronBrewMesh() {
  static const std::shared_ptr<engine::Mesh> mesh = [] {
    auto brew = std::make_shared<engine::Mesh>();
    brew->name = "Cauldron brew";
    fm::Append(*brew, *engine::Mesh::Cylinder(0.37f, 0.03f, 20), Vector3{});
    // The bubbles shrink as they rise. This one spans heights -0.02 to 0.1 and so dips below the
    // origin, while the last spans 0.17 to 0.23 and floats free.
    fm::Append(*brew, *fm::Ball(0.06f, 8), Vector3{0.12f, 0.04f, 0.05f});
    fm::Append(*brew, *fm::Ball(0.045f, 8), Vector3{-0.1f, 0.1f, -0.08f});
    fm::Append(*brew, *fm::Ball(0.03f, 6), Vector3{0.02f, 0.2f, -0.02f});
    return brew;
  }();
  return mesh;
}

std::shared_ptr<engine::Material> CauldronBrewMaterial() {
  static const auto material = Plain("Cauldron brew", {110, 240, 80, 255}, true);
  return material;
}

std::shared_ptr<engine::Mesh> CauldronEmbersMesh() {
  static const std::shared_ptr<engine::Mesh> mesh = [] {
    // The radius shrinks as the height grows, so the normals lean up and outwards. The end at
    // radius 0 closes to a point, and Lathe adds a disc only at the floor. The mesh is newly made
    // by Lathe, so renaming it affects nothing else.
    auto embers = fm::Lathe({{0.3f, 0.0f}, {0.22f, 0.05f}, {0.08f, 0.09f}, {0.0f, 0.1f}}, 12);
    embers->name = "Cauldron embers";
    return embers;
  }();
  return mesh;
}

std::shared_ptr<engine::Material> CauldronEmbersMaterial() {
  static const auto material = Plain("Cauldron embers", {255, 120, 30, 255}, true);
  return material;
}

}  // namespace Dreadmere::ActorLooks
