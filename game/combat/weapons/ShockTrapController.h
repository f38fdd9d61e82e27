#pragma once
#include <vector>

#include "engine/core/Coroutine.h"
#include "game/combat/weapons/ChanneledDamager.h"

class SimpleLightningController;

// What a shock bomb leaves: a channelled damager that draws a lightning beam to each enemy it is hurting,
// then turns into its end effect.
class ShockTrapController : public Brackwater::GeneralGameplay::ChanneledDamager {
public:
    static constexpr float kHurtingWindow = 0.1f;
    static constexpr float kBeamHeight = 2.0f;

    bw::Ref<bw::GameObject> lightningControllerReference;
    bw::Ref<bw::Transform> spawnTransform;
    bw::Ref<bw::GameObject> explodeObject;
    float lifetime = 2;

    std::size_t BeamCount() const { return allLightningControllers.size(); }
    SimpleLightningController* Beam(std::size_t i) const { return allLightningControllers[i].Get(); }

    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    bw::Task<> Lifetime();

    std::vector<bw::Ref<SimpleLightningController>> allLightningControllers;
};
