#include <cstdio>
#include <cstdlib>

#include "engine/core/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
constexpr double kHeadlessFrame = 1.0 / 60.0;
}

int main(int argc, char** argv) {
    bw::CommandLine cli({
        {"--headless", false, "run without window or sound at a fixed frame time"},
        {"--frames", true, "stop after this many frames"},
        {"--seed", true, "seed of the game's random numbers"},
        {"--strict", false, "exit non-zero when any error was logged"},
        {"--hash-every", true, "print a hash of the game state every N frames"},
        {"--help", false, "show this help"},
    });
    std::string error;
    if (!cli.Parse(argc, argv, error)) {
        std::fprintf(stderr, "brackwater: %s\n%s", error.c_str(), cli.Usage("brackwater").c_str());
        return 2;
    }
    if (cli.Has("--help")) {
        std::printf("%s", cli.Usage("brackwater").c_str());
        return 0;
    }
    long long frames = 300, seed = 0, hashEvery = 0;
    if (!cli.GetInt("--frames", 0, 1'000'000'000, frames, error) ||
        !cli.GetInt("--seed", 0, 0xffffffffLL, seed, error) ||
        !cli.GetInt("--hash-every", 1, 1'000'000'000, hashEvery, error)) {
        std::fprintf(stderr, "brackwater: %s\n", error.c_str());
        return 2;
    }
    const bool strict = cli.Has("--strict");

    for (long long frame = 1; frame <= frames && !bw::Engine::QuitRequested(); ++frame) {
        bw::Engine::Tick(kHeadlessFrame);
        if (hashEvery > 0 && frame % hashEvery == 0)
            std::printf("frame %lld hash %016llx\n", frame,
                        static_cast<unsigned long long>(bw::Engine::StateHash()));
    }
    bw::Engine::Quit();
    if (strict && bw::Log::ErrorCount() > 0) {
        std::fprintf(stderr, "brackwater: %d error(s) logged in a strict run\n", bw::Log::ErrorCount());
        return 1;
    }
    return 0;
}
