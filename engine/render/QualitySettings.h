#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace bw {

// Quality levels 0 (Low), 1 (Medium), 2 (High). Shadows draw from Medium up on a device that supports them;
// High doubles the shadow map's resolution.
class QualitySettings {
public:
    static constexpr int kLevelCount = 3;

    static int GetQualityLevel() { return level_; }
    // A level outside 0..2 logs an error and changes nothing. `applyExpensiveChanges` is accepted for
    // callers that pass it; every change here is cheap enough to apply at once.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static const std::vector<std::string>& Names();

    static bool ShadowsEnabled();
    static int ShadowResolution() { return level_ >= 2 ? 2048 : 1024; }
    static float ShadowDistance() { return shadowDistance_; }
    static void SetShadowDistance(float metres) { shadowDistance_ = metres > 1 ? metres : 1; }

    static Event<int>& Changed();

private:
    static inline int level_ = 1;
    static inline float shadowDistance_ = 30;
};

}  // namespace bw
