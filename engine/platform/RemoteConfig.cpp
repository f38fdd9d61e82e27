/*
 * Keeps typed key-value stores that start on the callers' defaults and take newer values from a
 * JSON file or from setters. Initialize arms a delay, Update counts it out and runs Fetch, and
 * Fetch passes the parsed file to Apply. Apply and the setters all end in Store, which records the
 * value and updates an entry already handed out, while GetOrCreate looks in that record for
 * entries made later. A key may therefore be first read before or after the fetch.
 */
#include "engine/platform/RemoteConfig.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/GivenFile.h"
#include "engine/core/Log.h"

namespace bw {
namespace {
constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kBools = "bools";
constexpr const char* kStrings = "strings";

// Unsigned values are tested first because they also count as integers: 2^64 - 1 read as int64
// would become -1 and pass the range check below.
bool FitsInt(const nlohmann::json& v) {
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
    if (!v.is_number_integer()) return false;
    auto n = v.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

// Names the first thing wrong with a values document, or returns an empty text.
std::string FindProblem(const nlohmann::json& document) {
    if (!document.is_object()) return "the document is not a JSON object";
    for (const auto& [section, entries] : document.items()) {
        if (section != kInts && section != kFloats && section != kBools && section != kStrings)
            return "unknown section \"" + section + "\" (expected ints, floats, bools or strings)";
        if (!entries.is_object()) return "section \"" + section + "\" is not an object";
        for (const auto& [key, value] : entries.items()) {
            // The ints section refuses 2.0, which JSON holds as a float, while floats accepts a
            // whole 2.
            bool ok = section == kInts     ? FitsInt(value)
                      : section == kFloats ? value.is_number()
                      : section == kBools  ? value.is_boolean()
                                           : value.is_string();
            if (!ok)
                return "\"" + key + "\" in \"" + section +
                       "\" has a value of the wrong type: " + value.dump();
        }
    }
    return {};
}
}  // namespace

RemoteConfig::RemoteConfig() = default;
RemoteConfig::~RemoteConfig() = default;

void RemoteConfig::Initialize(std::string valuesPath, double fetchDelaySeconds) {
    // The pending flag is tested too, because initialized_ stays false until the fetch has
    // completed.
    if (initialized_ || fetchPending_) {
        Log::Error("RemoteConfig::Initialize called twice; the second call is ignored");
        return;
    }
    valuesPath_ = std::move(valuesPath);
    fetchDelay_ = fetchDelaySeconds;
    elapsed_ = 0.0;
    fetchPending_ = true;
}

void RemoteConfig::Update(double unscaledDt) {
    if (!fetchPending_) return;
    elapsed_ += unscaledDt;
    // With a delay of 0.5 and steps of 0.2 the third call fetches, at 0.6. Even a delay of 0 waits
    // for the next Update.
    if (elapsed_ >= fetchDelay_) Fetch();
}

void RemoteConfig::Fetch() {
    // Cleared before anything else, so an Update made from a handler below cannot start a second
    // fetch.
    fetchPending_ = false;
    if (!valuesPath_.empty()) {
        std::string text, error;
        if (!ReadGivenFile(valuesPath_, text, error)) {
            Log::Error("Remote values file " + error + "; the defaults hold");
        } else {
            auto document = nlohmann::json::parse(text, nullptr, false);
            if (document.is_discarded())
                Log::Error("Remote values file \"" + valuesPath_ + "\" is not valid JSON; the defaults hold");
            else
                Apply(document, valuesPath_);
        }
    }
    // Set even when the file was missing or rejected, so code waiting for the event goes on with
    // the defaults. The flag and the values are in place before handlers run.
    initialized_ = true;
    OnInitialized.Raise();
}

bool RemoteConfig::Apply(const nlohmann::json& document, std::string_view source) {
    // The whole document is checked before the first Store, so a bad entry at the end cannot leave
    // earlier ones applied.
    if (std::string problem = FindProblem(document); !problem.empty()) {
        Log::Error("Remote values from \"" + std::string(source) + "\" rejected: " + problem);
        return false;
    }
    // Observers run inside this loop, so a handler that reads another key may still see its old
    // value.
    for (const auto& [section, entries] : document.items()) {
        for (const auto& [key, value] : entries.items()) {
            if (section == kInts)
                Store(ints_, key, value.get<int>());
            else if (section == kFloats)
                Store(floats_, key, value.get<float>());
            else if (section == kBools)
                Store(bools_, key, value.get<bool>());
            else
                Store(strings_, key, value.get<std::string>());
        }
    }
    return true;
}

template <typename T>
RemoteValue<T>& RemoteConfig::GetOrCreate(Collection<T>& collection, std::string_view key,
                                          const T& defaultValue) {
    // Entries live behind unique_ptr and are not erased here, so a returned reference stays valid
    // while other keys are added.
    if (auto it = collection.values.find(key); it != collection.values.end()) return *it->second;
    auto value = std::make_unique<RemoteValue<T>>(std::string(key), defaultValue);
    // The fetched value goes in through Set, not the constructor, so Default() still reports the
    // caller's default: with 2 fetched and 1 passed, Value() is 2 and Default() is 1.
    if (auto fetched = collection.fetched.find(key); fetched != collection.fetched.end())
        value->Set(fetched->second);
    return *collection.values.emplace(std::string(key), std::move(value)).first->second;
}

template <typename T>
void RemoteConfig::Store(Collection<T>& collection, std::string_view key, const T& value) {
    // Recorded even when no entry exists yet, and before observers are told of the change.
    collection.fetched.insert_or_assign(std::string(key), value);
    if (auto it = collection.values.find(key); it != collection.values.end()) it->second->Set(value);
}

RemoteValue<int>& RemoteConfig::Int(std::string_view key, int defaultValue) {
    return GetOrCreate(ints_, key, defaultValue);
}
RemoteValue<float>& RemoteConfig::Float(std::string_view key, float defaultValue) {
    return GetOrCreate(floats_, key, defaultValue);
}
RemoteValue<bool>& RemoteConfig::Bool(std::string_view key, bool defaultValue) {
    return GetOrCreate(bools_, key, defaultValue);
}
RemoteValue<std::string>& RemoteConfig::String(std::string_view key, std::string_view defaultValue) {
    return GetOrCreate(strings_, key, std::string(defaultValue));
}

// A value set before the fetch completes is replaced if the file holds the same key.
void RemoteConfig::SetInt(std::string_view key, int value) {
    Store(ints_, key, value);
}
void RemoteConfig::SetFloat(std::string_view key, float value) {
    Store(floats_, key, value);
}
void RemoteConfig::SetBool(std::string_view key, bool value) {
    Store(bools_, key, value);
}
void RemoteConfig::SetString(std::string_view key, std::string_view value) {
    Store(strings_, key, std::string(value));
}

}  // namespace bw
