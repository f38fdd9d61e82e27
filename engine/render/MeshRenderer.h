#pragma once
#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"

namespace bw {

class GameObject;
class Transform;

// Draws the MeshFilter's mesh on the same object with a material: the shared material asset when one is
// named, else its own. Renderers with the same mesh, texture and transparency are drawn together in one
// instanced call.
class MeshRenderer : public Component {
public:
    Material material;
    AssetRef<MaterialAsset> sharedMaterial;
    bool castShadows = true;

    void Reflect(FieldVisitor& v) override {
        Field(v, "material", material);
        Field(v, "sharedMaterial", sharedMaterial);
        Field(v, "castShadows", castShadows);
    }
    // What it is drawn with (its own material when the shared one is unset or cannot be loaded).
    const Material& DrawnMaterial() const;
    void OnEnable() override;
    void OnDisable() override;
};

// A new object drawing a built-in shape: a MeshFilter and a MeshRenderer with a plain coloured material.
GameObject* CreatePrimitive(PrimitiveType type, const char* name = nullptr, Color color = Color::White(),
                            Transform* parent = nullptr);

}  // namespace bw
