#pragma once

namespace bw {
class Transform;
}  // namespace bw

namespace Brackwater::Zombies {

// Where the level's exit hole stands: the zombies' pass-by wake measures the player and themselves
// against it along z. The exit is the level's registered ExitHole; a level without one logs once and the
// pass-by wake stays off.
class ExitHoleLocator {
public:
    // Null when the level has no exit.
    static bw::Transform* Find();
    static void Reset();

private:
    static inline bool reported_ = false;
};

}  // namespace Brackwater::Zombies
