#pragma once
#include <vector>

#include "engine/core/Component.h"

// Puts masked geometry into fixed drawing positions: water after everything opaque (queue 3000), the rest
// among the opaque geometry (queue 2452), and hides the scene's collision-only ground planes.
class MaskObject : public bw::Component {
public:
    std::vector<bw::Ref<bw::GameObject>> ObjMasked;

    void Reflect(bw::FieldVisitor& v) override;
    void Start() override { Initialize(); }
    void Initialize();
};
