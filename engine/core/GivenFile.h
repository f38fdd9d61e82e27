#pragma once
#include <filesystem>
#include <string>

namespace bw {

// Reads the whole of a file the game was given by name (a flag's file, a file a settings file names).
// False with `error` naming the file and what is wrong with it: "\"<path>\" is a directory",
// "\"<path>\" cannot be read (<reason>)" or "\"<path>\" is empty". Never throws.
bool ReadGivenFile(const std::filesystem::path& path, std::string& contents, std::string& error);

}  // namespace bw
