/*
 * Reads a file whole in binary mode through C stdio and turns each failure into a message;
 * contents is assigned only on success.
 */
#include "engine/core/GivenFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace bw {

bool ReadGivenFile(const std::filesystem::path& path, std::string& contents, std::string& error) {
    const std::string name = "\"" + path.string() + "\"";
    std::error_code ec;
    // Checked first because some platforms open a directory without error and fail only on
    // reading. A missing path gives false here and is reported when fopen fails.
    if (std::filesystem::is_directory(path, ec)) {
        error = name + " is a directory";
        return false;
    }
    errno = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        error = name + " cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    std::string text;
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, got);
    // fread returns 0 both at the end and on an error; ferror tells them apart.
    if (std::ferror(file.get())) {
        error = name + " cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    if (text.empty()) {
        error = name + " is empty";
        return false;
    }
    contents = std::move(text);
    return true;
}

}  // namespace bw
