/*
 * Clears and restarts a particle system on each spawn.
 */
#include "game/core/ResourceManagedParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

BW_COMPONENT(ResourceManagedParticleSystem);

void ResourceManagedParticleSystem::Awake() {
    ps = GetComponent<bw::ParticleSystem>();
}

void ResourceManagedParticleSystem::OnObjectSpawn() {
    // Covers a spawn that finds no reference from Awake.
    if (!ps) ps = GetComponent<bw::ParticleSystem>();
    bw::ParticleSystem* p = ps.Get();
    if (!p) return;
    p->Clear();
    p->Play();
}
