#include "game/hub/LevelStartArea.h"

#include "engine/core/Engine.h"

namespace Brackwater::SewerGameplay {

namespace {
[[maybe_unused]] const bool kResetHook = bw::Engine::AddResetHook(
    [] { LevelStartArea::SetLastMissionType(Managers::SceneLoadManager::BonusLevelType::None); });
}  // namespace

}  // namespace Brackwater::SewerGameplay
