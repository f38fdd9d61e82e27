#pragma once
#include <memory>
#include <string>

#include "engine/anim/TimelineAsset.h"
#include "engine/data/Asset.h"

namespace bw {

// A timeline written as a designer asset ({"type": "TimelineAsset", "fields": {...}}), so scene and
// template files can name one by path.
class TimelineAssetFile : public Asset {
public:
    TimelineAsset timeline;
    void Reflect(FieldVisitor& v) override { timeline.Reflect(v); }

    // The timeline at `path`, sharing the asset's lifetime; null (logged by the database) when missing.
    static std::shared_ptr<const TimelineAsset> Load(const std::string& path);
};

}  // namespace bw
