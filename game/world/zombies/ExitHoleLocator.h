#pragma once
#include <cstdint>

#include "engine/core/Object.h"

namespace bw {
class GameObject;
class Transform;
}  // namespace bw

namespace Brackwater::Zombies {

// Where the level's exit hole stands: the zombies' pass-by wake measures the player and themselves
// against it along z. The exit is the scene object named "ExitHole"; a level without one logs once and
// the pass-by wake stays off.
class ExitHoleLocator {
public:
    static constexpr const char* kExitHoleName = "ExitHole";

    // Null when the scene has no exit. Looks the object up at most once a frame while it is missing.
    static bw::Transform* Find();
    static void Reset();

private:
    static inline bw::Ref<bw::GameObject> exit_;
    static inline std::uint64_t lastMissFrame_ = ~0ull;
    static inline bool reported_ = false;
};

}  // namespace Brackwater::Zombies
