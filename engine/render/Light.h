#pragma once
#include "engine/core/Component.h"

namespace bw {

// The scene's directional light: it shines along its transform's forward axis. With several enabled
// lights the brightest one lights the scene.
class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.75f;

    void Reflect(FieldVisitor& v) override {
        Field(v, "color", color);
        Field(v, "intensity", intensity);
        Field(v, "shadows", shadows);
        Field(v, "shadowStrength", shadowStrength);
    }
    void OnEnable() override;
    void OnDisable() override;

    // The enabled light that lights the scene, or null.
    static Light* Main();
};

}  // namespace bw
