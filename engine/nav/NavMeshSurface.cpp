/*
 * Gathers level geometry, bakes it into a navigation mesh and hands the result to NavSystem, which
 * tracks the owning surface. Bake does the whole job and is reached from the scene-loaded
 * callback, Start or a later OnEnable; IsBaked keeps the first two from baking twice. OnDisable
 * withdraws the mesh, and bakedOnce_ remembers that it should come back.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/physics/BoxCollider.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshGeometrySource.h"
#include "engine/nav/NavSystem.h"

namespace bw {
BW_COMPONENT(NavMeshSurface);

void NavMeshSurface::Reflect(FieldVisitor& v) {
    settings.Reflect(v);
    Field(v, "collectObjects", collectObjects);
    Field(v, "layerMask", layerMask);
    Field(v, "bakeOnLoad", bakeOnLoad);
}

void NavMeshSurface::CollectGeometry(NavMeshBuildInput& input) const {
    std::vector<NavMeshGeometrySource*> sources;
    if (collectObjects == CollectObjects::Children) {
        sources = gameObject()->GetComponentsInChildren<NavMeshGeometrySource>();
    } else if (Scene* scene = gameObject()->GetScene()) {
        for (GameObject* root : scene->RootObjects()) {
            auto found = root->GetComponentsInChildren<NavMeshGeometrySource>();
            sources.insert(sources.end(), found.begin(), found.end());
        }
    }
    for (NavMeshGeometrySource* src : sources) {
        // The source interface is not itself a Component, so this cross-cast is needed to reach
        // the enabled flag and the layer.
        auto* c = dynamic_cast<Component*>(src);
        if (!c || !c->Enabled()) continue;
        // Each layer is one bit: layer 3 tests bit value 8, so a mask of 9 admits layers 0 and 3.
        if ((layerMask & (1 << c->gameObject()->Layer())) == 0) continue;
        src->CollectNavGeometry(input);
    }
    // Static solid boxes are the level's floors and walls: the mesh follows them without extra markers.
    std::vector<BoxCollider*> boxes;
    if (collectObjects == CollectObjects::Children) {
        boxes = gameObject()->GetComponentsInChildren<BoxCollider>();
    } else if (Scene* scene = gameObject()->GetScene()) {
        for (GameObject* root : scene->RootObjects()) {
            auto found = root->GetComponentsInChildren<BoxCollider>();
            boxes.insert(boxes.end(), found.begin(), found.end());
        }
    }
    for (BoxCollider* box : boxes) {
        // Triggers do not block, and a box attached to a rigidbody can move away, so neither
        // belongs in a static bake.
        if (!box->Enabled() || box->IsTrigger() || box->AttachedRigidbody()) continue;
        if ((layerMask & (1 << box->gameObject()->Layer())) == 0) continue;
        input.AddBox(box->Center(), box->Size(), box->transform()->LocalToWorldMatrix(), NavArea::Walkable);
    }
}

bool NavMeshSurface::Bake() {
    const auto start = std::chrono::steady_clock::now();
    NavMeshBuildInput input;
    CollectGeometry(input);
    std::string error;
    std::unique_ptr<NavMeshData> data = NavMeshBuilder::Build(input, settings, error);
    // Install is reached only when the build gave data, and it takes ownership. Either step can
    // fill error, which the shared failure path below logs.
    if (data && NavSystem::Acquire().Install(*this, std::move(data), error)) {
        lastBakeMs_ =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Set only on success, so a surface that has never baked does not start doing so from
        // OnEnable.
        bakedOnce_ = true;
        return true;
    }
    Log::Error("NavMeshSurface '" + gameObject()->Name() + "': bake failed: " + error);
    NavSystem::ReleaseIfIdle();
    return false;
}

bool NavMeshSurface::IsBaked() const {
    NavSystem* sys = NavSystem::Instance();
    // Compares against the single current owner, so a surface stops counting as baked once another
    // one owns the mesh.
    return sys && sys->Owner() == this;
}

void NavMeshSurface::Awake() {
    sceneLoaded_ = SceneManager::SceneLoaded().Subscribe([this](Scene* loaded) {
        // The event fires for any scene, hence the comparison with this object's own. The callback
        // captures this, so the subscription held in sceneLoaded_ must not outlive the component.
        if (bakeOnLoad && loaded == gameObject()->GetScene() && IsActiveAndEnabled() && !IsBaked()) Bake();
    });
}

void NavMeshSurface::OnEnable() {
    // Re-enabled after it had baked: bring its mesh back.
    if (bakedOnce_) Bake();
}

void NavMeshSurface::Start() {
    if (bakeOnLoad && !IsBaked()) Bake();
}

void NavMeshSurface::OnDisable() {
    // Uses Instance rather than Acquire and accepts null, when there is no system to withdraw
    // from.
    if (NavSystem* sys = NavSystem::Instance()) sys->Uninstall(*this);
}

}  // namespace bw
