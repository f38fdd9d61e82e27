#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace Brackwater::Player {

// The level's physics layer pairs that never meet, so a bullet's trigger only ever reaches what it may
// hit: set once when the level wakes.
class ProjectileLayers : public bw::Component {
public:
    struct LayerPair {
        int a = 0, b = 0;
        void Reflect(bw::FieldVisitor& v) {
            bw::Field(v, "a", a);
            bw::Field(v, "b", b);
        }
    };
    std::vector<LayerPair> ignoredPairs;

    void Reflect(bw::FieldVisitor& v) override { bw::Field(v, "ignoredPairs", ignoredPairs); }
    void Awake() override;
};

}  // namespace Brackwater::Player
