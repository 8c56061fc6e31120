#include "engine/static_batching.h"

#include <string>

#include "engine/mesh_components.h"
#include "engine/scene.h"

namespace engine {
namespace {

void Gather(GameObject& o, std::vector<GameObject*>& out) {
  if (!o.IsAlive() || !o.activeInHierarchy()) return;
  if (o.isStatic()) {
    const MeshFilter* filter = o.GetComponent<MeshFilter>();
    const MeshRenderer* renderer = o.GetComponent<MeshRenderer>();
    if (filter && filter->sharedMesh && filter->sharedMesh->IsValid() && renderer && renderer->visible())
      out.push_back(&o);
  }
  for (Transform* child : o.transform().children()) Gather(child->gameObject(), out);
}

}  // namespace

GameObject* StaticBatching::Combine(GameObject& root) {
  std::vector<GameObject*> sources;
  Gather(root, sources);
  if (sources.empty()) return nullptr;

  // One batch per material, in the order the materials first appear, so that every piece keeps
  // its look; each batch keeps its pieces in gathering order.
  std::vector<std::shared_ptr<Material>> materials;
  std::vector<std::vector<GameObject*>> groups;
  for (GameObject* o : sources) {
    const std::shared_ptr<Material> material = o->GetComponent<MeshRenderer>()->sharedMaterial();
    std::size_t g = 0;
    while (g < materials.size() && materials[g] != material) ++g;
    if (g == materials.size()) {
      materials.push_back(material);
      groups.emplace_back();
    }
    groups[g].push_back(o);
  }

  const Matrix4x4 toRoot = root.transform().worldToLocalMatrix();
  GameObject* first = nullptr;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    auto combined = std::make_shared<Mesh>();
    combined->name = "Combined Mesh (root: " + root.name() + ")" + (g == 0 ? "" : " " + std::to_string(g));
    for (GameObject* o : groups[g]) {
      const Mesh& mesh = *o->GetComponent<MeshFilter>()->sharedMesh;
      const Matrix4x4 m = toRoot * o->transform().localToWorldMatrix();
      const auto base = static_cast<std::uint32_t>(combined->vertices.size());
      for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        combined->vertices.push_back(m.MultiplyPoint(mesh.vertices[i]));
        combined->normals.push_back(mesh.normals.empty() ? Vector3::Up()
                                                         : m.MultiplyVector(mesh.normals[i]).Normalized());
        combined->uvs.push_back(mesh.uvs.empty() ? Vector2{} : mesh.uvs[i]);
      }
      for (std::uint32_t index : mesh.indices) combined->indices.push_back(base + index);
    }
    for (GameObject* o : groups[g]) {
      o->GetComponent<MeshRenderer>()->rendersIndividually = false;
      // As in engines that batch statically, every merged filter now shares its batch's mesh, so
      // whoever frees "the mesh of the first holder" frees that batch; the piece's own mesh stays
      // reachable for inspection.
      MeshFilter* filter = o->GetComponent<MeshFilter>();
      filter->unbatchedMesh = filter->sharedMesh;
      filter->sharedMesh = combined;
    }

    GameObject& holder = root.scene()->CreateObject(combined->name);
    holder.transform().SetParent(&root.transform(), false);
    // Not static: a later Combine must not merge the batch into itself.
    holder.AddComponent<MeshFilter>().sharedMesh = combined;
    MeshRenderer& renderer = holder.AddComponent<MeshRenderer>();
    if (materials[g]) renderer.SetSharedMaterial(materials[g]);
    if (first == nullptr) first = &holder;
  }
  return first;
}

}  // namespace engine
