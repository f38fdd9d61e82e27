/*
 * Forwards static calls to the one store held in gStore, which exists from a successful Open until
 * Close. The getters, setters and frame calls fetch it through Store(), so with none open they log
 * and fall back to the caller's default, false, 0 or doing nothing. GetCounter and CountUp add a
 * range rule on top of plain ints. No lock guards gStore, in keeping with the store's main-thread
 * rule.
 */
#include "engine/store/Prefs.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace bw {
namespace {

std::unique_ptr<KeyValueStore> gStore;

// The open store, or null after logging (once) that the game used the store before opening it.
KeyValueStore* Store(std::string_view call) {
    // The log id is the same for every call, so the message names just the first one that came too
    // early.
    if (!gStore)
        Log::ErrorOnce("Prefs.NotOpen", "Prefs::" + std::string(call) +
                                            " called while no store is open; returning the default");
    return gStore.get();
}

}  // namespace

bool Prefs::Open(const std::string& path) {
    if (gStore) {
        Log::Error("Prefs::Open(\"" + path + "\") called while " + gStore->Path() +
                   " is open; close it first");
        return false;
    }
    // DefaultPath returns an empty path when it fails, and its result may be passed straight in;
    // SQLite would take an empty name as a temporary database that vanishes on close.
    if (path.empty()) {
        Log::Error("Prefs::Open called with an empty path");
        return false;
    }
    gStore = KeyValueStore::Open(path);
    return gStore != nullptr;
}

void Prefs::Close() {
    gStore.reset();
}

// Logs nothing when no store is open, unlike the calls through Store(). The pointer is borrowed
// and dangles after Close.
KeyValueStore* Prefs::Current() {
    return gStore.get();
}

std::string Prefs::DefaultPath() {
    namespace fs = std::filesystem;
    // An empty XDG_DATA_HOME is not absolute either, so it too falls through to HOME.
    fs::path base;
    // Relative values are to be ignored, as the XDG rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        Log::Error("Prefs: neither XDG_DATA_HOME nor HOME is set; there is no place for the store");
        return {};
    }
    fs::path folder = base / "brackwater";
    std::error_code ec;
    // A folder that already exists is no error here; ec is set when it cannot be made.
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("Prefs: cannot create " + folder.string() + ": " + ec.message());
        return {};
    }
    return (folder / "prefs.db").string();
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    auto store = Store("GetInt");
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

// The default must lie in the range too: an absent key with a default of -1 would be logged as a
// bad stored value.
int Prefs::GetCounter(std::string_view key, int defaultValue) {
    const int value = GetInt(key, defaultValue);
    if (value >= 0 && value <= kCounterMax) return value;
    Log::Error("Prefs: stored counter \"" + std::string(key) + "\" holds " + std::to_string(value) +
               ", outside 0.." + std::to_string(kCounterMax) + "; it reads as " +
               std::to_string(defaultValue));
    return defaultValue;
}

int Prefs::CountUp(int value, int by) {
    // Widened before adding, so the sum cannot overflow an int. 999,999,999 plus 5 gives
    // 1,000,000,000, and 3 plus -5 gives 0.
    const long long next = static_cast<long long>(value) + by;
    return static_cast<int>(std::clamp<long long>(next, 0, kCounterMax));
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    auto store = Store("GetFloat");
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto store = Store("GetString");
    return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
    auto store = Store("HasKey");
    return store && store->HasKey(key);
}

void Prefs::SetInt(std::string_view key, int value) {
    if (auto store = Store("SetInt")) store->SetInt(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (auto store = Store("SetFloat")) store->SetFloat(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    if (auto store = Store("SetString")) store->SetString(key, value);
}

void Prefs::DeleteKey(std::string_view key) {
    if (auto store = Store("DeleteKey")) store->DeleteKey(key);
}

void Prefs::DeleteAll() {
    if (auto store = Store("DeleteAll")) store->DeleteAll();
}

void Prefs::Save() {
    if (auto store = Store("Save")) store->Save();
}

void Prefs::EndFrame() {
    if (auto store = Store("EndFrame")) store->EndFrame();
}

// False also when no store is open.
bool Prefs::Flush() {
    auto store = Store("Flush");
    return store && store->Flush();
}

std::uint64_t Prefs::StateHash() {
    auto store = Store("StateHash");
    return store ? store->StateHash() : 0;
}

}  // namespace bw
