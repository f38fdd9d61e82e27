#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/store/StoreChanges.h"

namespace bw {

class StoreWriter;

// The preference store: int, float and string values by key, all read from memory. The changes of a
// frame reach the SQLite file together in one transaction at EndFrame, written by the store's own
// thread so a frame never waits on the disk. Main thread only.
class KeyValueStore {
public:
    struct Options {
        // SQLite VFS to open the file with; empty is the default. Tests inject I/O faults through it.
        std::string vfs;
    };

    // Loads the whole file at path into memory (see StoreDatabase::Open for damaged files). Null, with a
    // logged error, when the file cannot be used at all.
    static std::unique_ptr<KeyValueStore> Open(const std::string& path, const Options& options);
    static std::unique_ptr<KeyValueStore> Open(const std::string& path) { return Open(path, Options{}); }
    // Writes this frame's changes too and checkpoints fully, like Flush.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A key written as another type reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    // The value with its type, or null; valid until the key next changes.
    const StoreValue* Value(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    // NaN is refused (SQLite would store it as nothing): logged, nothing changes.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Asks for a full checkpoint and a fresh backup after this frame's commit; does not wait.
    void Save();
    // End of every frame: hands this frame's changes to the writer as one batch, and retries failed ones.
    // Never waits: if the writer is busy this instant, the frame goes out together with the next one.
    void EndFrame();
    // Quit, focus loss, background: blocks until every change so far is committed, checkpointed into the
    // main file and backed up. False when that failed; the changes stay queued for the next try.
    bool Flush();

    // FNV-1a over the sorted contents (key, type, value bytes): equal contents give equal hashes.
    std::uint64_t StateHash() const;
    // Every key with its value, sorted by key.
    std::vector<std::pair<std::string, StoreValue>> Entries() const;
    std::size_t Size() const { return cache_.size(); }
    const std::string& Path() const { return path_; }

private:
    KeyValueStore(std::string path, std::unique_ptr<StoreWriter> writer);
    void Set(std::string_view key, StoreValue value);
    template <typename T>
    const T* Find(std::string_view key) const;

    std::string path_;
    std::unordered_map<std::string, StoreValue, StoreKeyHash, std::equal_to<>> cache_;
    StoreChanges frame_;
    bool saveRequested_ = false;
    std::unique_ptr<StoreWriter> writer_;
};

}  // namespace bw
