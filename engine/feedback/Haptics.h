#pragma once
#include <cstdint>
#include <vector>

namespace bw {

// A constant vibration kept under its index and played with an amplitude and a frequency (0..1 scales)
// for a duration in seconds.
struct HapticPattern {
    int index = 0;
    float amplitude = 0;
    float frequency = 0;
    float duration = 0;
};

// The device's vibration. On the desktop every played pattern is logged and kept in a history (tests and
// headless runs check it there); a connected game controller rumbles when controller rumble is on.
class Haptics {
public:
    struct Played {
        HapticPattern pattern;
        double realTime = 0;
    };

    // Clears the cache and history; opens a game controller for rumble when `controllerRumble`.
    static void Initialize(bool controllerRumble = false);
    static void Shutdown();

    // Plays the constant pattern of this index (made on first use, then reused from the cache). Out-of-range
    // values are refused with an error and play nothing.
    static void PlayConstant(int index, float amplitude, float frequency, float duration);

    static const HapticPattern* CachedPattern(int index);
    static std::size_t CachedCount();
    static const std::vector<Played>& History();
    static void ClearHistory();
};

}  // namespace bw
