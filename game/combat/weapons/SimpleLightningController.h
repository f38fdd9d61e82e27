#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace bw {
class LineRenderer;
}

// A jittering lightning line of eight points: steered by its owner (a caster beam) or probing straight
// ahead and shown only while something is in front of it (a free beam).
class SimpleLightningController : public bw::Component {
public:
    static constexpr int kPointCount = 8;
    static constexpr int kProbeMask = 65672;  // ground, enemies, walls

    bool IsActiveCaster = false;
    bw::Vector3 EnforcedDestination{};

    bw::Ref<bw::GameObject> beamLineRendererPrefab;
    bw::Vector3 rotationOverTime{};
    float beamLength = 3;
    float beamWobble = 1;
    float textureScrollSpeed = 0;
    float textureLengthScale = 1;

    void SetActive(bool activeStatus);
    bool IsActive() const { return isActive_; }
    bw::LineRenderer* Line() const { return line_.Get(); }

    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SpawnBeam();

    bw::Ref<bw::GameObject> beam_;
    bw::Ref<bw::LineRenderer> line_;
    bool isActive_ = true;
    bool hasSpawned_ = false;
    float textureOffset_ = 0;
};
