#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace bw {

class KeyValueStore;

// The game's way to the preference store: class-wide calls over the one open store. Calls made while no
// store is open log one error and return the default.
class Prefs {
public:
    // Opens the store at path. False, with a logged error, if it cannot be opened or one is already open.
    static bool Open(const std::string& path);
    // Flushes and closes the open store; nothing happens when none is open.
    static void Close();
    static KeyValueStore* Current();
    // $XDG_DATA_HOME/brackwater/prefs.db, else ~/.local/share/brackwater/prefs.db; creates the folder.
    // Empty, with a logged error, when neither folder is known or it cannot be created.
    static std::string DefaultPath();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);

    // Counters kept in the store (levels, sessions, tallies) live in 0..kCounterMax, so the + 1 of a
    // label or the next increment can never overflow. A stored value outside that range (a damaged or
    // edited store) reads as defaultValue, logged; CountUp stops at the top instead of wrapping.
    static constexpr int kCounterMax = 1'000'000'000;
    static int GetCounter(std::string_view key, int defaultValue = 0);
    static int CountUp(int value, int by = 1);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // The main loop calls EndFrame after every frame and Flush on quit, focus loss and going to the
    // background.
    static void EndFrame();
    static bool Flush();
    static std::uint64_t StateHash();
};

}  // namespace bw
