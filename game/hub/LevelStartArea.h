#pragma once
#include "game/core/SceneLoadManager.h"

namespace Brackwater::SewerGameplay {

// The hub's exit manhole. For now: the class-wide type of the bonus level that just ended, which places
// the player when the hub starts.
class LevelStartArea {
public:
    static Managers::SceneLoadManager::BonusLevelType LastMissionType() { return lastMissionType_; }
    static void SetLastMissionType(Managers::SceneLoadManager::BonusLevelType t) { lastMissionType_ = t; }

private:
    static inline Managers::SceneLoadManager::BonusLevelType lastMissionType_ =
        Managers::SceneLoadManager::BonusLevelType::None;
};

}  // namespace Brackwater::SewerGameplay
