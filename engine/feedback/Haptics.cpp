/*
 * Checks a requested vibration, stores it under its index, appends it to a history with its real
 * time, logs it and passes it to a game controller if one is open. One State object holds the
 * cache, the history and the SDL handle. Initialize begins with Shutdown, so calling it again
 * clears earlier records and closes the earlier controller.
 */
#include "engine/feedback/Haptics.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace bw {
namespace {
[[maybe_unused]] const bool kResetHook = Engine::AddResetHook(&Haptics::ClearHistory);
}  // namespace
namespace {

struct State {
    std::map<int, HapticPattern> cache;
    std::vector<Haptics::Played> history;
    SDL_GameController* controller = nullptr;
    bool ownsSubsystem = false;
};

// A function-local static is built on first use, so this works even while other globals are still
// being initialized.
State& Get() {
    static State s;
    return s;
}

bool InUnitRange(float v) {
    return std::isfinite(v) && v >= 0.0f && v <= 1.0f;
}

// The controller is closed before its subsystem quits, and the subsystem quits only if Initialize
// started it. Resetting both fields makes a second call do nothing.
void CloseController() {
    State& s = Get();
    if (s.controller) SDL_GameControllerClose(s.controller);
    s.controller = nullptr;
    if (s.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s.ownsSubsystem = false;
}

}  // namespace

void Haptics::Initialize(bool controllerRumble) {
    Shutdown();
    if (!controllerRumble) return;
    State& s = Get();
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Warning(std::string("Haptics: no game controller support: ") + SDL_GetError());
            return;
        }
        s.ownsSubsystem = true;
    }
    // Stops at the first controller that opens; a failed open leaves null, and the loop tries the
    // next device.
    for (int i = 0; i < SDL_NumJoysticks() && !s.controller; ++i)
        if (SDL_IsGameController(i)) s.controller = SDL_GameControllerOpen(i);
}

void Haptics::Shutdown() {
    CloseController();
    Get().cache.clear();
    Get().history.clear();
}

void Haptics::PlayConstant(int index, float amplitude, float frequency, float duration) {
    if (index < 0 || !InUnitRange(amplitude) || !InUnitRange(frequency) || !std::isfinite(duration) ||
        duration <= 0.0f) {
        char buf[320];
        std::snprintf(
            buf, sizeof buf,
            "Haptics: refused pattern %d (amplitude %g, frequency %g, duration %g): index must be 0 or "
            "more, amplitude and frequency within 0..1, duration above 0",
            index, amplitude, frequency, duration);
        Log::Error(buf);
        return;
    }
    State& s = Get();
    HapticPattern& p = s.cache[index];
    p = {index, amplitude, frequency, duration};
    s.history.push_back({p, Time::RealtimeSinceStartup()});
    char buf[128];
    std::snprintf(buf, sizeof buf, "Haptics: pattern %d amplitude %.3f frequency %.3f for %.3f s", index,
                  amplitude, frequency, duration);
    Log::Info(buf);
    if (s.controller) {
        // Frequency picks between the heavy low motor and the light high one.
        const auto strength = [&](float share) { return static_cast<Uint16>(amplitude * share * 65535.0f); };
        // Amplitude 0.8 with frequency 0.25 gives about 0.6 of full scale to the low motor and 0.2
        // to the high one.
        SDL_GameControllerRumble(s.controller, strength(1.0f - frequency), strength(frequency),
                                 static_cast<Uint32>(std::lround(duration * 1000.0f)));
    }
}

// Adding other indices keeps the pointer valid, since map nodes do not move. Playing the same
// index again overwrites the pattern it points to, and Shutdown destroys it.
const HapticPattern* Haptics::CachedPattern(int index) {
    auto& cache = Get().cache;
    auto it = cache.find(index);
    return it == cache.end() ? nullptr : &it->second;
}

std::size_t Haptics::CachedCount() {
    return Get().cache.size();
}

const std::vector<Haptics::Played>& Haptics::History() {
    return Get().history;
}

void Haptics::ClearHistory() {
    Get().history.clear();
}

}  // namespace bw
