/*
 * Serves typed key-value reads from memory and passes changes to a writer in whole frames. Open
 * loads all rows into cache_, which then answers the getters. Setters and deletes update cache_ at
 * once and record the same change in frame_. EndFrame offers frame_ to the writer without
 * insisting, while Flush hands it over and returns the writer's result. StateHash digests the
 * contents independently of the cache's own order.
 */
#include "engine/store/KeyValueStore.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/store/StoreDatabase.h"
#include "engine/store/StoreWriter.h"

namespace bw {
namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// FNV-1a: the byte is mixed in before the multiplication, and the unsigned product wraps at 64
// bits by design.
void HashBytes(std::uint64_t& hash, const void* data, std::size_t size) {
    auto bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kFnvPrime;
}

// Little-endian whatever the machine, so the hash is the same on every target.
void HashU32(std::uint64_t& hash, std::uint32_t value) {
    // 0x01020304 is hashed as the bytes 04 03 02 01.
    unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                              static_cast<unsigned char>(value >> 16),
                              static_cast<unsigned char>(value >> 24)};
    HashBytes(hash, bytes, sizeof bytes);
}

void HashText(std::uint64_t& hash, std::string_view text) {
    // The length goes first so that neighbouring texts cannot run together: "ab" then "c" differs
    // from "a" then "bc".
    HashU32(hash, static_cast<std::uint32_t>(text.size()));
    HashBytes(hash, text.data(), text.size());
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& path, const Options& options) {
    auto database = StoreDatabase::Open(path, options.vfs);
    if (!database) return nullptr;
    // The rows must be read before the database is moved into the writer below.
    StoreDatabase::Rows rows = database->LoadAll();
    auto store = std::unique_ptr<KeyValueStore>(
        new KeyValueStore(path, std::make_unique<StoreWriter>(std::move(database))));
    store->cache_.reserve(rows.size());
    for (auto& [key, value] : rows) store->cache_.emplace(std::move(key), std::move(value));
    return store;
}

KeyValueStore::KeyValueStore(std::string path, std::unique_ptr<StoreWriter> writer)
    : path_(std::move(path)), writer_(std::move(writer)) {}

KeyValueStore::~KeyValueStore() {
    // Runs while writer_ and frame_ still exist, so changes from an unfinished frame are handed
    // over too.
    Flush();
}

// Gives null for a missing key and also for a value of another type, so GetFloat on a key set with
// SetInt returns the caller's default, with no conversion.
template <typename T>
const T* KeyValueStore::Find(std::string_view key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : std::get_if<T>(&it->second);
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

// The pointer refers into cache_, so deleting the key makes it invalid.
const StoreValue* KeyValueStore::Value(std::string_view key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
}

void KeyValueStore::Set(std::string_view key, StoreValue value) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        cache_.emplace(std::string(key), value);
    } else {
        // Setting an equal value records nothing, so repeating a setting each frame causes no
        // writes. The comparison includes the type: int 1 replaced by float 1.0 counts as a
        // change.
        if (it->second == value) return;
        it->second = value;
    }
    frame_.Set(key, std::move(value));
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    // NaN compares unequal to itself, so Set would take each repeat as a change.
    if (std::isnan(value)) {
        Log::Error("Prefs: SetFloat(\"" + std::string(key) + "\") was given NaN; the key is left as it was");
        return;
    }
    Set(key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void KeyValueStore::DeleteKey(std::string_view key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return;
    cache_.erase(it);
    frame_.Delete(key);
}

void KeyValueStore::DeleteAll() {
    cache_.clear();
    // Recorded even when the cache is already empty, unlike DeleteKey, which skips absent keys.
    frame_.DeleteAll();
}

void KeyValueStore::Save() {
    saveRequested_ = true;
}

void KeyValueStore::EndFrame() {
    // A failing writer is still offered an empty frame, so this early return does not cut it off
    // when the game stops changing values.
    if (frame_.Empty() && !saveRequested_ && !writer_->Failing()) return;
    // A busy writer gets this frame together with the next one: still only whole frames.
    if (writer_->TrySubmit(frame_, saveRequested_)) saveRequested_ = false;
}

bool KeyValueStore::Flush() {
    saveRequested_ = false;
    // The exchange leaves frame_ empty whatever the writer returns, so the next frame starts with
    // no old changes.
    return writer_->Flush(std::exchange(frame_, StoreChanges{}));
}

std::vector<std::pair<std::string, StoreValue>> KeyValueStore::Entries() const {
    std::vector<std::pair<std::string, StoreValue>> entries(cache_.begin(), cache_.end());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

std::uint64_t KeyValueStore::StateHash() const {
    // Pointers are sorted rather than entries, which avoids copying the strings.
    std::vector<const decltype(cache_)::value_type*> sorted;
    sorted.reserve(cache_.size());
    for (const auto& entry : cache_) sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](auto a, auto b) { return a->first < b->first; });

    std::uint64_t hash = kFnvOffset;
    for (const auto* entry : sorted) {
        HashText(hash, entry->first);
        const StoreValue& value = entry->second;
        // Without the type byte, int 0 and float 0.0 would hash alike, as both are four zero
        // bytes. Reordering StoreValue's alternatives therefore changes the hashes.
        const auto type = static_cast<unsigned char>(value.index());
        HashBytes(hash, &type, 1);
        if (auto i = std::get_if<int>(&value))
            HashU32(hash, static_cast<std::uint32_t>(*i));
        else if (auto f = std::get_if<float>(&value))
            HashU32(hash, std::bit_cast<std::uint32_t>(*f));
        else
            HashText(hash, std::get<std::string>(value));
    }
    return hash;
}

}  // namespace bw
