#pragma once
#include "engine/data/Asset.h"
#include "engine/render/Material.h"

namespace bw {

// A material written as a designer asset ({"type": "Material", "fields": {color, emission, texture,
// transparent}}), shared by every renderer that names it: a change to it shows on all of them.
class MaterialAsset : public Asset {
public:
    Material material;
    void Reflect(FieldVisitor& v) override { material.Reflect(v); }
};

}  // namespace bw
