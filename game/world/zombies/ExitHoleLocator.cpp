/*
 * Finds the exit hole's transform and logs its absence once instead of on every failed call.
 * Finding a hole, or calling Reset, rearms the message.
 */
#include "game/world/zombies/ExitHoleLocator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/world/ExitHole.h"

namespace Brackwater::Zombies {

bw::Transform* ExitHoleLocator::Find() {
    if (GeneralGameplay::ExitHole* hole = GeneralGameplay::ExitHole::Instance()) {
        reported_ = false;
        return hole->transform();
    }
    if (!reported_) {
        reported_ = true;
        bw::Log::Error(
            "Zombies: the level has no \"ExitHole\"; zombies do not wake when the player passes them");
    }
    return nullptr;
}

void ExitHoleLocator::Reset() {
    reported_ = false;
}

namespace {
// Initializing this constant is what registers Reset with the engine; its value is not read.
[[maybe_unused]] const bool kResetHook = bw::Engine::AddResetHook(&ExitHoleLocator::Reset);
}  // namespace
}  // namespace Brackwater::Zombies
