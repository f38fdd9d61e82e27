#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Brackwater::UI {

// Makes the HUD's pictures known by name to the images and bursts that name them, before they draw.
class HudSprites : public bw::Component {
public:
    struct Entry {
        std::string name;
        std::string path;  // PNG under the assets folder
        void Reflect(bw::FieldVisitor& v) {
            bw::Field(v, "name", name);
            bw::Field(v, "path", path);
        }
    };
    std::vector<Entry> sprites;

    void Reflect(bw::FieldVisitor& v) override { bw::Field(v, "sprites", sprites); }
    void Awake() override;
    // The last one to go empties the sprite registry: left filled, it would outlive the textures at exit.
    void OnDestroy() override;

private:
    static inline int live_ = 0;
    bool counted_ = false;
};

}  // namespace Brackwater::UI
