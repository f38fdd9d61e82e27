#pragma once
#include "engine/core/Component.h"
#include "game/core/IPooledObject.h"

namespace bw {
class ParticleSystem;
}

// A pooled particle effect: handed out, it drops what it still showed from its last use and starts over.
class ResourceManagedParticleSystem : public bw::Component, public IPooledObject {
public:
    void Awake() override;
    void OnObjectSpawn() override;

    bw::Ref<bw::ParticleSystem> ps;
};
