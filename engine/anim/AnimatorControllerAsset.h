#pragma once
#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/data/Asset.h"

namespace bw {

// An animator controller written as a designer asset ({"type": "AnimatorController", "fields": {...}}),
// so scene and template files can name one by path.
class AnimatorControllerAsset : public Asset {
public:
    AnimatorController controller;
    void Reflect(FieldVisitor& v) override { controller.Reflect(v); }

    // The controller at `path`, sharing the asset's lifetime; null (logged by the database) when missing.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
};

}  // namespace bw
