/*
 * Keeps a pool of lightning beams and points them at the enemies the trap has hurt within the last
 * moments. Update grows the pool by at most one beam a frame until it matches the damage records
 * inherited from the channelled damager, then deals the recently touched records out to the beams
 * in order and hides the rest. A separate coroutine ends the trap after its lifetime by releasing
 * the end effect and destroying the trap.
 */
#include "game/combat/weapons/ShockTrapController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/HealthController.h"
#include "game/combat/weapons/SimpleLightningController.h"

BW_COMPONENT(ShockTrapController);

void ShockTrapController::Reflect(bw::FieldVisitor& v) {
    ChanneledDamager::Reflect(v);
    bw::Field(v, "lightningControllerReference", lightningControllerReference);
    bw::Field(v, "spawnTransform", spawnTransform);
    bw::Field(v, "explodeObject", explodeObject);
    bw::Field(v, "lifetime", lifetime);
}

void ShockTrapController::Start() {
    // A lifetime of 0 or less means the trap never ends itself.
    if (lifetime > 0) StartCoroutine(Lifetime());
}

bw::Task<> ShockTrapController::Lifetime() {
    co_await bw::Seconds(lifetime);
    bw::GameObject* end = explodeObject.Get();
    if (!end) co_return;  // a trap without an end effect stays
    // Detached before the trap is destroyed; as a child it would go down with it.
    end->transform()->SetParent(nullptr, true);
    end->SetActive(true);
    bw::Object::Destroy(gameObject());
}

void ShockTrapController::Update() {
    bw::Transform* at = spawnTransform.Get();
    if (!at) at = transform();
    // One new beam a frame at most, so a crowd arriving at once fans out over a few frames.
    if (allLightningControllers.size() < allDamages.size()) {
        if (bw::GameObject* prefab = lightningControllerReference.Get()) {
            bw::GameObject* copy = bw::Instantiate(prefab, at);
            copy->SetActive(true);
            copy->transform()->SetLocalPosition({});
            if (auto* beam = copy->GetComponent<SimpleLightningController>()) {
                beam->IsActiveCaster = true;
                // Hidden until the loop below finds an enemy for it.
                beam->SetActive(false);
                allLightningControllers.emplace_back(beam);
            } else {
                bw::Log::ErrorOnce("ShockTrapNoLightning",
                                   "Shock trap " + gameObject()->Name() +
                                       ": lightning template has no SimpleLightningController");
                // The pool did not grow, so the next frame tries again; ErrorOnce keeps that from
                // flooding the log.
                bw::Object::Destroy(copy);
            }
        }
    }

    const float now = bw::Time::TimeSinceStart();
    // Carried over from beam to beam, so no two beams take the same record. With records A fresh,
    // B stale and C fresh, beam 0 gets A, beam 1 gets C and beam 2 is hidden.
    std::size_t hurting = 0;
    for (std::size_t i = 0; i < allLightningControllers.size(); ++i) {
        SimpleLightningController* beam = allLightningControllers[i].Get();
        // Find hurting entry i: the records touched within the window, in list order.
        const EnemyDamage* entry = nullptr;
        for (; hurting < allDamages.size(); ++hurting) {
            if (allDamages[hurting].LastHitTime > now - kHurtingWindow) {
                entry = &allDamages[hurting++];
                break;
            }
        }
        if (!beam) continue;
        HealthController* health = entry ? entry->Health() : nullptr;
        if (!health) {
            beam->SetActive(false);
            continue;
        }
        beam->SetActive(true);
        beam->EnforcedDestination = health->transform()->Position() + bw::Vector3{0, kBeamHeight, 0};
    }
}
