/*
 * Gives store tests a folder of their own and lets them work on files without going through the
 * store. Some helpers read, replace or patch raw bytes; others ask SQLite directly for the rows or
 * for an integrity check. The SQLite helpers open and close a connection in each call, so they
 * hold no lock between calls, and they report trouble through their result instead of failing the
 * test.
 */
#pragma once
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bw::test {

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    // Must run inside a test, since current_test_info is null outside one. The name is made of
    // process id, suite and test, so two objects in one test share a folder: the later one empties
    // it, and the first one destroyed removes it.
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() / ("bw_store_" + std::to_string(::getpid()) + "_" +
                                                          info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    // The error_code overload keeps the destructor from throwing, and a folder that is already
    // gone is no error.
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // Names of the files in the folder that start with prefix.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            std::string name = entry.path().filename().string();
            // rfind with position 0 can match only at the start of the name, so this is a test for
            // the prefix.
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        return names;
    }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void ReplaceBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Opening with in and out keeps the rest of the file, where out alone would truncate it. The file
// must already exist.
inline void PatchBytes(const std::string& path, const std::string& bytes, std::streamoff at) {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What another connection sees in the file: key -> value as text. Bypasses the store on purpose.
inline std::map<std::string, std::string> FileRows(const std::string& path) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    // Without the CREATE flag a missing file is not created; the result is then an empty map.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                auto key = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
                auto value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                // The key is taken with its byte length, so it may contain a zero byte. If a key
                // occurs twice, the row read last wins, and a NULL value becomes an empty text.
                rows[std::string(key, sqlite3_column_bytes(stmt, 0))] = value ? value : "";
            }
        }
        // Has to come before sqlite3_close, which refuses to close a connection with open
        // statements. Finalizing a null statement does nothing.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

// Returns "ok" for a sound file, else the first problem SQLite names, or one of the two texts
// below when it could not be asked.
inline std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        result = "no answer";
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

}  // namespace bw::test
