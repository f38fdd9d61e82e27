/*
 * Lists enabled renderers in the set that RenderSystem walks, picks the material each one is drawn
 * with, and builds ready-made primitive objects.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/EnabledSet.h"
#include "engine/render/MeshFilter.h"

namespace bw {

BW_COMPONENT(MeshRenderer);

void MeshRenderer::OnEnable() {
    EnabledSet<MeshRenderer>::Add(this);
}
void MeshRenderer::OnDisable() {
    EnabledSet<MeshRenderer>::Remove(this);
}

const Material& MeshRenderer::DrawnMaterial() const {
    const MaterialAsset* shared = sharedMaterial.IsSet() ? sharedMaterial.Get() : nullptr;
    return shared ? shared->material : material;
}

// The filter stores the built-in mesh's own name, so SharedMesh looks the shape up again by name;
// a null `name` also gives the object that name.
GameObject* CreatePrimitive(PrimitiveType type, const char* name, Color color, Transform* parent) {
    auto mesh = Mesh::Builtin(type);
    GameObject* go = GameObject::Create(name ? name : mesh->name, parent);
    go->AddComponent<MeshFilter>()->mesh = mesh->name;
    go->AddComponent<MeshRenderer>()->material.color = color;
    return go;
}

}  // namespace bw
