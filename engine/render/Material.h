#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/render/Texture.h"

namespace bw {

// How a surface looks: a colour (times the texture when one is set), an emission added after lighting,
// and transparency (alpha-blended, drawn after the opaque scene, back to front). Colour and emission travel
// per instance, so objects that differ only in them still share one instanced draw.
struct Material {
    Color color = Color::White();
    Color emission = Color::Black();
    std::string texture;  // PNG path under the assets folder; empty for none
    bool transparent = false;

    void Reflect(FieldVisitor& v) {
        Field(v, "color", color);
        Field(v, "emission", emission);
        ReferenceField(v, "texture", texture, ReferenceKind::Texture);
        Field(v, "transparent", transparent);
    }
    // The loaded texture (white for none, the placeholder for a missing file).
    std::shared_ptr<const Texture> ResolveTexture() const;
};

}  // namespace bw
