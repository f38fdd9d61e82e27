#pragma once
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace bw {

class RectTransform;

// Reward icons that burst out of this object's position and then fly into a target (a currency counter),
// one after another. OnParticleFinished is raised as each icon lands; during the call the landing icon
// still counts in AliveCount, so the last one sees a count of 1. Icons play in unscaled time.
class UIParticleBurst : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    Vector2 iconSize{56, 56};
    float burstRadius = 140;
    float burstDuration = 0.3f;
    float flyDuration = 0.55f;
    float stagger = 0.04f;  // extra wait per icon before it flies, so they land one by one
    Event<> OnParticleFinished;

    void SetTarget(RectTransform* target);
    RectTransform* Target() const;
    void SetBurstCount(int count);
    int BurstCount() const { return burstCount_; }
    // Sprays BurstCount icons from this object's current position.
    void Play();
    int AliveCount() const;
    void SetSeed(unsigned seed) { rng_.seed(seed); }

    void Reflect(FieldVisitor& v) override;

private:
    void Land(GameObject* icon);
    int burstCount_ = 10;
    Ref<RectTransform> target_;
    std::vector<Ref<GameObject>> alive_;
    std::mt19937 rng_{12345};
};

}  // namespace bw
