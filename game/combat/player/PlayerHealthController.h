/*
 * Declares the player's version of HealthController, which adds armor-based health, spawn
 * protection and a remembered place of death.
 */
#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "game/combat/HealthController.h"

namespace Brackwater::Player {

// The player's health. Only in levels: in the hub it removes itself on its first frame.
class PlayerHealthController : public HealthController {
public:
    // Preference holding health as an integer; when present, Awake starts from it instead of the
    // full maximum.
    static constexpr const char* kHealthOnKey = "HealthOn";
    static constexpr float kBaseHealth = 100.0f;
    // Seconds of invincibility, counted from Awake.
    static constexpr float kSpawnProtection = 2.0f;

    // Static, so it can be read after KillThis has destroyed the player; zero again after an
    // engine reset.
    static inline bw::Vector3 DiePosition;

    void Awake() override;
    void Start() override;

    bw::Vector3 SpawnPosition() const { return spawnPosition_; }
    float DodgeChance() const { return dodgeChance; }

protected:
    void DoHurtThis(float negativeDamageValue, DamageType damageType, bw::Vector3 positionHit,
                    bw::Vector3 velocityVector, bool spawnBlood) override;
    void KillThis(bw::Vector3 pointHit, bw::Vector3 velocityVector) override;
    void OnOutsideLevel() override;

private:
    bw::Task<> SpawnProtection();

    // Taken in Awake; OnOutsideLevel returns the player here.
    bw::Vector3 spawnPosition_;
};

}  // namespace Brackwater::Player
