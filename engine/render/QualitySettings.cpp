/*
 * Holds the global quality level, tells listeners when it changes, and puts level and shadow
 * distance back to their defaults through a reset hook.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

namespace bw {
namespace {
// A run starts at Medium with the default shadow reach, whatever the last one chose.
[[maybe_unused]] const bool kResetHook = Engine::AddResetHook([] {
    QualitySettings::SetQualityLevel(1);
    QualitySettings::SetShadowDistance(30);
});
}  // namespace

void QualitySettings::SetQualityLevel(int level, bool) {
    if (level < 0 || level >= kLevelCount) {
        Log::Error("QualitySettings: level " + std::to_string(level) + " is outside 0.." +
                   std::to_string(kLevelCount - 1) + "; keeping level " + std::to_string(level_));
        return;
    }
    // Setting the current level again raises no event. On a real change level_ is stored first, so
    // listeners that query the settings already see the new values.
    if (level == level_) return;
    level_ = level;
    Changed().Raise(level);
}

const std::vector<std::string>& QualitySettings::Names() {
    static const std::vector<std::string> names{"Low", "Medium", "High"};
    return names;
}

bool QualitySettings::ShadowsEnabled() {
    return level_ >= 1 && GraphicsDevice::SupportsShadows();
}

// Created on first call, so other files' static initialisers can subscribe in any order.
Event<int>& QualitySettings::Changed() {
    static Event<int> e;
    return e;
}

}  // namespace bw
