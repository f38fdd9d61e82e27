#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace bw {
class Collider;
class LineRenderer;
class Transform;
}  // namespace bw

namespace Brackwater::GeneralGameplay {

// A laser weapon's beam: a jittering line from the muzzle to the first thing hit, with start and end
// effects, stretching the weapon's damage collider along it. The weapon steps it each physics step.
class LaserBeamController : public bw::Component {
public:
    static constexpr int kPointCount = 8;
    static constexpr int kHitMask = 65672;  // ground, enemies, walls
    static constexpr float kBackOffset = 1.5f;

    bw::Ref<bw::GameObject> beamLineRendererPrefab, beamStartPrefab, beamEndPrefab;
    bw::Ref<bw::Transform> colliderTransform;
    float beamLength = 100;
    float beamEndOffset = 0;
    float textureScrollSpeed = 0;
    float textureLengthScale = 1;

    void SetActive(bool activeStatus);
    bool IsActive() const { return isActive_; }
    // One beam update; the collider hit, or none.
    bw::Collider* OnFixedUpdate();
    void SpawnBeam();
    void RemoveBeam();

    bw::LineRenderer* Line() const { return line_.Get(); }
    bool HasSpawned() const { return hasSpawned_; }

    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetEffectsPlaying(bool playing);

    bw::Ref<bw::GameObject> beamStart_, beamEnd_, beam_;
    bw::Ref<bw::LineRenderer> line_;
    bool isActive_ = true;
    bool hasSpawned_ = false;
    bool hasInitialized_ = false;
    float textureOffset_ = 0;
};

}  // namespace Brackwater::GeneralGameplay
