#include "game/world/zombies/ExitHoleLocator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Brackwater::Zombies {

bw::Transform* ExitHoleLocator::Find() {
    if (bw::GameObject* go = exit_.Get()) return go->transform();
    std::uint64_t frame = bw::Time::FrameCount();
    if (frame == lastMissFrame_) return nullptr;
    bw::GameObject* found = bw::GameObject::Find(kExitHoleName);
    if (!found) {
        lastMissFrame_ = frame;
        if (!reported_) {
            reported_ = true;
            bw::Log::Error(std::string("Zombies: the level has no \"") + kExitHoleName +
                           "\"; zombies do not wake when the player passes them");
        }
        return nullptr;
    }
    exit_ = found;
    reported_ = false;
    return found->transform();
}

void ExitHoleLocator::Reset() {
    exit_ = nullptr;
    lastMissFrame_ = ~0ull;
    reported_ = false;
}

}  // namespace Brackwater::Zombies
