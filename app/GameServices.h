#pragma once
#include <string>

#include "engine/core/CommandLine.h"

namespace bw {

// The services every run needs before the first scene: the preference store and the platform kits,
// wired into the frame loop. Started once by main, stopped before exit.
class GameServices {
public:
    // The store's file: --prefs when given, else the user's data folder (created only then). Empty, with
    // a logged error, when there is no place for it.
    static std::string StorePath(const CommandLine& cli);
    // False with `error` set when a file the run writes (--record-input, --analytics) is one of the
    // store's own files: writing there would destroy the saves.
    static bool CheckOutputs(const CommandLine& cli, const std::string& storePath, std::string& error);
    // False (with `error` set) when the store cannot be opened at all. Analytics without --analytics go
    // beside the store.
    static bool Start(const CommandLine& cli, const std::string& storePath, std::string& error);
    static void Stop();
};

}  // namespace bw
