#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace bw {

class RemoteConfig;

// One remote value by key: the default until a fetch brings another, readable at any time, and
// observable. Main thread only.
template <typename T>
class RemoteValue {
public:
    RemoteValue(std::string key, T value) : key_(std::move(key)), default_(value), value_(std::move(value)) {}

    const std::string& Key() const { return key_; }
    const T& Value() const { return value_; }
    const T& Default() const { return default_; }

    // With callNow the handler first runs at once with the current value, then on every change.
    [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> handler, bool callNow = true) {
        if (!handler) {
            Log::Error("RemoteValue \"" + key_ +
                       "\": subscribe called with an empty handler; nothing subscribed");
            return {};
        }
        auto subscription = changed_.Subscribe(handler);
        if (callNow) handler(value_);
        return subscription;
    }

private:
    friend class RemoteConfig;
    void Set(const T& value) {
        if (value == value_) return;
        value_ = value;
        changed_.Raise(value_);
    }

    std::string key_;
    T default_;
    T value_;
    Event<const T&> changed_;
};

// Stand-in for the publisher's remote-configuration store. Values come from a local JSON file once
// the fetch delay has passed, as a network fetch would bring them:
//   {"ints": {"I_LOOT_FACTOR": 2}, "floats": {...}, "bools": {...}, "strings": {...}}
// Each type is its own collection, so one key may exist as an int and as a text. Main thread only.
class RemoteConfig {
public:
    RemoteConfig();
    ~RemoteConfig();
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    // Starts the fetch. An empty path fetches nothing: the store initialises on its defaults.
    void Initialize(std::string valuesPath, double fetchDelaySeconds);
    // Completes the fetch once its delay has passed.
    void Update(double unscaledDt);
    bool IsInitialized() const { return initialized_; }
    Event<> OnInitialized;

    // Get or create: the first access creates the entry (with the fetched value when there is one,
    // else the default); later accesses return the same object whatever default they pass.
    RemoteValue<int>& Int(std::string_view key, int defaultValue);
    RemoteValue<float>& Float(std::string_view key, float defaultValue);
    RemoteValue<bool>& Bool(std::string_view key, bool defaultValue);
    RemoteValue<std::string>& String(std::string_view key, std::string_view defaultValue);

    // New remote values at run time, as a later fetch would bring them; observers hear of changes.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetBool(std::string_view key, bool value);
    void SetString(std::string_view key, std::string_view value);
    // A whole document in the file's form. Anything wrong in it rejects all of it, logged.
    bool Apply(const nlohmann::json& document, std::string_view source);

private:
    template <typename T>
    struct Collection {
        std::map<std::string, std::unique_ptr<RemoteValue<T>>, std::less<>> values;
        std::map<std::string, T, std::less<>> fetched;
    };
    template <typename T>
    static RemoteValue<T>& GetOrCreate(Collection<T>& collection, std::string_view key,
                                       const T& defaultValue);
    template <typename T>
    static void Store(Collection<T>& collection, std::string_view key, const T& value);

    void Fetch();

    Collection<int> ints_;
    Collection<float> floats_;
    Collection<bool> bools_;
    Collection<std::string> strings_;
    std::string valuesPath_;
    double fetchDelay_ = 0.0;
    double elapsed_ = 0.0;
    bool fetchPending_ = false;
    bool initialized_ = false;
};

}  // namespace bw
