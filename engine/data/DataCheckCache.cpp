/*
 * Decides whether a data check can be skipped by comparing a 64-bit hash of its inputs with the
 * hash recorded at the last pass. ContentHash mixes a program stamp, such as the one ProgramStamp
 * builds, with each file's relative path and bytes. PassedBefore reads the record back, and
 * RememberPass replaces it through a temporary file. Reader and writer share the text in kHeader,
 * so changing it turns existing records into misses.
 */
#include "engine/data/DataCheckCache.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace bw {
namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader = "brackwater data check passed ";

// 64-bit FNV-1a over 8-byte words: the assets are megabytes and the check runs at every start.
struct Hasher {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Multiplication carries a changed bit only upward, so the shift feeds the high bits back into
    // the low ones before the next word.
    void Word(std::uint64_t w) {
        h ^= w;
        h *= 0x100000001b3ull;
        h ^= h >> 29;
    }
    void Bytes(const char* p, std::size_t n) {
        // The length goes in first, so "ab" then "c" hashes differently from "a" then "bc", and
        // trailing zero bytes still count although they leave the tail word unchanged.
        Word(n);
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            // Copied byte by byte because `p + i` need not be aligned for a 64-bit read.
            std::copy(p + i, p + i + 8, reinterpret_cast<char*>(&w));
            Word(w);
        }
        std::uint64_t tail = 0;
        // Packs the last 0 to 7 bytes, lowest first. With n = 11 the loop above takes bytes 0 to
        // 7, and bytes 8, 9 and 10 land at bits 0, 8 and 16.
        for (std::size_t k = 0; i < n; ++i, ++k)
            tail |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * k);
        Word(tail);
    }
    void Text(const std::string& s) { Bytes(s.data(), s.size()); }
};

}  // namespace

std::uint64_t DataCheckCache::ContentHash(const std::string& assetsRoot, const std::string& programStamp) {
    Hasher hash;
    hash.Text(programStamp);
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(assetsRoot, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec))
            files.push_back(fs::relative(it->path(), assetsRoot, ec).generic_string());
    // A folder that cannot be read hashes apart from every readable state.
    if (ec) hash.Text("unreadable: " + ec.message());
    // Directory iteration has no defined order, so without the sort the same files could hash
    // differently from run to run.
    std::sort(files.begin(), files.end());
    std::vector<char> buffer;
    for (const std::string& file : files) {
        hash.Text(file);
        std::ifstream in(fs::path(assetsRoot) / file, std::ios::binary);
        // A file that cannot be opened still adds its path and a marker, so it does not hash like
        // a file that is absent.
        if (!in) {
            hash.Text("unreadable");
            continue;
        }
        buffer.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        hash.Bytes(buffer.data(), buffer.size());
    }
    return hash.h;
}

// Reads the executable's path through Linux's /proc. Each failed step falls back to a coarser text
// instead of failing. The path is part of the stamp, so the same program moved elsewhere gets a
// different hash.
std::string DataCheckCache::ProgramStamp() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "unknown program";
    const auto size = fs::file_size(self, ec);
    if (ec) return self.string();
    const auto written = fs::last_write_time(self, ec).time_since_epoch().count();
    return self.string() + " " + std::to_string(size) + " " + std::to_string(written);
}

std::string DataCheckCache::FileFor(const std::string& prefsPath) {
    return prefsPath + ".datacheck";
}

bool DataCheckCache::PassedBefore(const std::string& cacheFile, std::uint64_t hash) {
    std::error_code ec;
    if (!fs::exists(cacheFile, ec)) return false;
    std::ifstream in(cacheFile);
    std::string line;
    std::uint64_t stored = 0;
    const std::string header = kHeader;
    // `rfind` from position 0 tests only for a prefix. The hexadecimal digits are parsed right
    // after it, so "000000000000002a" gives 42.
    if (!in || !std::getline(in, line) || line.rfind(header, 0) != 0 ||
        std::sscanf(line.c_str() + header.size(), "%" SCNx64, &stored) != 1) {
        Log::Warning("Data check: the record '" + cacheFile + "' is unreadable; the data is checked again");
        return false;
    }
    return stored == hash;
}

bool DataCheckCache::RememberPass(const std::string& cacheFile, std::uint64_t hash, std::string& error) {
    const std::string temp = cacheFile + ".new";
    {
        // The inner block closes the stream before the rename below, and the old record stays in
        // place until then.
        std::ofstream out(temp, std::ios::trunc);
        char text[32];
        std::snprintf(text, sizeof text, "%016" PRIx64, hash);
        out << kHeader << text << "\n";
        // Flushing first makes a failed write, such as on a full disk, show in the stream state
        // tested next.
        out.flush();
        if (!out) {
            error = "cannot write '" + temp + "'";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, cacheFile, ec);
    if (ec) {
        // The message is built before `remove` reuses `ec` and overwrites the reason for the
        // failure.
        error = "cannot replace '" + cacheFile + "': " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace bw
