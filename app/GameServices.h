#pragma once
#include <string>

#include "engine/core/CommandLine.h"

namespace bw {

// The services every run needs before the first scene: the preference store and the platform kits,
// wired into the frame loop. Started once by main, stopped before exit.
class GameServices {
public:
    // False (with a message on standard error) when the store cannot be opened at all.
    static bool Start(const CommandLine& cli, std::string& error);
    static void Stop();
};

}  // namespace bw
