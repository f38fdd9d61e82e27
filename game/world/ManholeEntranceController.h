#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

namespace bw {
class Animator;
class GameObject;
class Transform;
}  // namespace bw

// The level's entrance: the player climbs out of it, the power-weapon offer stands beside it, and fleeing
// characters run back into its hole point.
class ManholeEntranceController : public bw::Component, public bw::Singleton<ManholeEntranceController> {
public:
    static constexpr float kOpenSeconds = 1.0f;
    static constexpr int kPowerWeaponFromLevel = 3;

    bw::Ref<bw::Transform> holeTransform;
    bw::Ref<bw::Animator> manholeAnimator;
    bw::Ref<bw::GameObject> powerLevelSpawnerParent;

    bw::Transform* HoleTransform() const { return holeTransform.Get(); }

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

private:
    bw::Task<> Arrival();
};
