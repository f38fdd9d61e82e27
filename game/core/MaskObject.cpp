#include "game/core/MaskObject.h"

#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"

BW_COMPONENT(MaskObject);

void MaskObject::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "ObjMasked", ObjMasked);
}

void MaskObject::Initialize() {
    for (auto& ref : ObjMasked) {
        bw::GameObject* go = ref.Get();
        auto* r = go ? go->GetComponent<bw::MeshRenderer>() : nullptr;
        if (!r) continue;
        // Our renderer draws opaque geometry first and transparent geometry last: queue 3000 is the latter,
        // 2452 sits among the former.
        r->material.transparent = go->Name().find("Water") != std::string::npos;
    }
    for (bw::MeshCollider* c : bw::FindObjectsOfType<bw::MeshCollider>())
        if (c->gameObject()->Name().find("Ground Plane") != std::string::npos)
            c->gameObject()->SetActive(false);
}
