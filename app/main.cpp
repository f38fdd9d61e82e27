/*
 * Turns the command line into one run of the engine. Flags, assets, data and output paths are
 * checked before the services start, with exit code 2 for a bad argument or path and 1 for bad
 * data, a failed start or errors in a strict run. Then a display opens or the run goes headless, a
 * first scene is chosen and the loop ticks the engine until the frame limit or a quit request.
 * Teardown follows in a fixed order, because later steps save what earlier ones wrote.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "app/DemoScene.h"
#include "app/GameServices.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataCheck.h"
#include "engine/data/DataCheckCache.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UIDemoScreen.h"

namespace {
// Frame time of a run without a window. Being constant, it keeps the machine's speed out of the
// simulation.
constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr double kLongestFrame = 0.1;  // a stall (debugger, window drag) must not fast-forward the game

// "1,30,60" -> {1, 30, 60}; false for anything else.
bool ParseFrameList(const std::string& text, std::set<long long>& out) {
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, ',')) {
        char* end = nullptr;
        long long v = std::strtoll(item.c_str(), &end, 10);
        // The whole item must be a number, so "30x" fails on the leftover x, "1,,3" on the empty
        // item and "0" because frames count from 1. The set sorts the frames and drops repeats.
        if (item.empty() || *end != '\0' || v < 1) return false;
        out.insert(v);
    }
    return !out.empty();
}

// The live pieces of a windowed run; empty in a headless one.
struct Display {
    // Members are destroyed in reverse order: polling stops first, then the renderer goes while
    // its window still exists, and the window goes last. Keep this order when adding members.
    std::unique_ptr<bw::Window> window;
    std::unique_ptr<bw::GlRenderer> gl;
    bw::Subscription poll;
};

// Tries for a window with a working renderer and returns an empty Display when either fails, so
// the caller needs to test just the window. A renderer that fails takes the window down with it,
// renderer first.
Display OpenDisplay() {
    Display d;
    std::string error;
    d.window = bw::Window::Open({}, error);
    if (d.window) {
        d.gl = std::make_unique<bw::GlRenderer>();
        if (!d.gl->Init(error)) {
            error = "the renderer could not start: " + error;
            d.gl.reset();
            d.window.reset();
        }
    }
    if (!d.window) {
        // This is logged as an error, so a strict run that wanted a window and fell back to
        // headless ends with exit code 1.
        bw::Log::Error("brackwater: no window (" + error + "); running headless");
        bw::GraphicsDevice::SetNull();
        return d;
    }
    d.poll = d.window->AttachToFrame();
    return d;
}

// Broken designer data would fail in play; refuse it at the door with the check's list. Data that passed
// before, unchanged and judged by the same program, is not checked again at every launch.
bool DataIsSound(const bw::CommandLine& cli) {
    const std::string prefsPath = bw::GameServices::StorePath(cli);
    // Without a place for the store there is no record either, and the full check then runs at
    // each launch.
    const std::string record = prefsPath.empty() ? std::string() : bw::DataCheckCache::FileFor(prefsPath);
    // The hash takes in the program's stamp as well as the assets, so a new build checks the data
    // again even when no asset changed.
    const std::uint64_t hash =
        bw::DataCheckCache::ContentHash(bw::AssetDatabase::Root(), bw::DataCheckCache::ProgramStamp());
    if (!record.empty() && bw::DataCheckCache::PassedBefore(record, hash)) return true;
    std::ostringstream problems;
    if (bw::RunDataCheck(bw::AssetDatabase::Root(), problems) != 0) {
        std::fprintf(stderr, "brackwater: the game data has errors:\n%s", problems.str().c_str());
        return false;
    }
    std::string error;
    // Failing to save the record costs a repeated check next time, not this launch, so it is a
    // warning.
    if (!record.empty() && !bw::DataCheckCache::RememberPass(record, hash, error))
        bw::Log::Warning("brackwater: the data check's pass is not remembered: " + error);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bw::CommandLine cli({
        {"--headless", false, "run without window or sound at a fixed frame time"},
        {"--frames", true, "stop after this many frames"},
        {"--seed", true, "seed of the game's random numbers"},
        {"--strict", false, "exit non-zero when any error was logged"},
        {"--hash-every", true, "print a hash of the game state every N frames"},
        {"--screenshot", true, "write PNG screenshots into this folder"},
        {"--screenshot-frames", true, "frames to capture, e.g. 1,30,60 (default 1)"},
        {"--input", true, "replay scripted touches from this file"},
        {"--record-input", true, "record every touch and click to this file"},
        {"--prefs", true, "the preference store's file (default: the user's data folder)"},
        {"--platform", true, "settings of the platform stand-ins (ads, remote values, network)"},
        {"--analytics", true, "write analytics events to this JSON-lines file"},
        {"--assets", true, "the game's assets folder (default: assets beside the executable)"},
        {"--check-data", false, "check every asset, template and scene, list the errors and exit"},
        {"--demo", false, "show the engine's demo scene instead of the game"},
        {"--ui-demo", false, "show the interface toolkit's check screen instead of the game"},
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
    // The root is set before the folder test, the data check and the services, which read it.
    if (auto assets = cli.Get("--assets")) bw::AssetDatabase::SetRoot(*assets);
    {
        std::error_code ec;
        if (!std::filesystem::is_directory(bw::AssetDatabase::Root(), ec)) {
            std::fprintf(stderr, "brackwater: no assets folder at '%s'; name one with --assets DIR\n",
                         bw::AssetDatabase::Root().c_str());
            return 2;
        }
    }
    // Asked for by flag, the check runs in full and does not consult the remembered pass.
    if (cli.Has("--check-data")) return bw::RunDataCheck(bw::AssetDatabase::Root(), std::cerr) == 0 ? 0 : 1;
    if (!DataIsSound(cli)) return 1;
    // These values stand when the flags are absent. A hashEvery of 0 means no hashes, and the flag
    // itself accepts nothing below 1.
    long long frames = 300, seed = 0, hashEvery = 0;
    if (!cli.GetInt("--frames", 0, 1'000'000'000, frames, error) ||
        !cli.GetInt("--seed", 0, 0xffffffffLL, seed, error) ||
        !cli.GetInt("--hash-every", 1, 1'000'000'000, hashEvery, error)) {
        std::fprintf(stderr, "brackwater: %s\n", error.c_str());
        return 2;
    }
    std::set<long long> shotFrames;
    std::string shotDir = cli.Get("--screenshot").value_or("");
    // The list is parsed even without --screenshot, so a malformed one is reported either way.
    if (!ParseFrameList(cli.Get("--screenshot-frames").value_or("1"), shotFrames)) {
        std::fprintf(stderr,
                     "brackwater: --screenshot-frames wants frame numbers from 1 separated by commas\n");
        return 2;
    }
    if (!shotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(shotDir, ec);
        if (ec) {
            std::fprintf(stderr, "brackwater: cannot create screenshot folder '%s': %s\n", shotDir.c_str(),
                         ec.message().c_str());
            return 2;
        }
    }
    // The script is declared before its hook and so outlives it: locals are destroyed in reverse,
    // and the hook lets go before the script does.
    bw::InputScript script;
    bw::Subscription scriptHook;
    if (auto path = cli.Get("--input")) {
        if (!script.Load(*path, error)) {
            std::fprintf(stderr, "brackwater: %s\n", error.c_str());
            return 2;
        }
        scriptHook = script.AttachToFrame();
    }
    const std::string storePath = bw::GameServices::StorePath(cli);
    // Comes ahead of recorder.Open, which would otherwise already have the file open for writing.
    if (!bw::GameServices::CheckOutputs(cli, storePath, error)) {
        std::fprintf(stderr, "brackwater: %s\n", error.c_str());
        return 2;
    }
    bw::InputRecorder recorder;
    if (auto path = cli.Get("--record-input"); path && !recorder.Open(*path, error)) {
        std::fprintf(stderr, "brackwater: %s\n", error.c_str());
        return 2;
    }
    const bool strict = cli.Has("--strict");
    const bool headless = cli.Has("--headless");
    if (!bw::GameServices::Start(cli, storePath, error)) {
        std::fprintf(stderr, "brackwater: %s\n", error.c_str());
        return 1;
    }
    Display display;
    if (!headless) display = OpenDisplay();
    // A run at the fixed frame time replays frame for frame: its scene loads must too.
    if (!display.window) bw::SceneManager::SetDeterministicLoads(true);
    // A window runs until closed unless a frame count was asked for; without one (asked for or fallen
    // back to) the run stops after --frames, 300 by default.
    const bool frameLimit = !display.window || cli.Has("--frames");
    bw::Subscription inputHook = bw::Input::AttachToFrame();
    // With no display the renderer gets a null GlRenderer, and the empty function passed to Attach
    // means there is no window to swap.
    bw::RenderSystem renderer(display.gl.get());
    bw::Window* window = display.window.get();
    renderer.Attach(window ? std::function<void()>([window] { window->Swap(); }) : std::function<void()>());

    // Every run starts in the loader scene, which chooses where the player goes.
    if (cli.Has("--demo")) {
        bw::demo::BuildDemoScene();
    } else if (cli.Has("--ui-demo")) {
        // The demo scene comes first because the check screen places its canvas in the active
        // scene, which BuildDemoScene makes sure exists.
        bw::demo::BuildDemoScene();
        bw::UIDemoScreen::Create();
    } else
        bw::SceneManager::LoadSceneAsync("SceneInitialization", bw::LoadSceneMode::Single);

    using Clock = std::chrono::steady_clock;
    // A steady clock does not jump when the system time is changed, so frame times cannot turn
    // negative.
    auto last = Clock::now();
    // Frames count from 1 and the limit is included: --frames 3 runs frames 1, 2 and 3, and
    // --frames 0 runs none.
    for (long long frame = 1; (!frameLimit || frame <= frames) && !bw::Engine::QuitRequested(); ++frame) {
        // The request goes in before the tick so that it applies to the frame about to be drawn.
        // Frame 30 is saved as frame_00030.png.
        if (!shotDir.empty() && shotFrames.count(frame)) {
            char name[64];
            std::snprintf(name, sizeof name, "/frame_%05lld.png", frame);
            renderer.RequestScreenshot(shotDir + name);
        }
        double dt = kHeadlessFrame;
        if (window) {
            auto now = Clock::now();
            // After a stall of 2.5 seconds the game advances by 0.1. As last still moves to the
            // real time, the remainder is dropped and not made up in later frames.
            dt = std::min(kLongestFrame, std::chrono::duration<double>(now - last).count());
            last = now;
        }
        bw::Engine::Tick(dt);
        // Taken after the tick, so the number printed describes the state at the end of that
        // frame.
        if (hashEvery > 0 && frame % hashEvery == 0)
            std::printf("frame %lld hash %016llx\n", frame,
                        static_cast<unsigned long long>(bw::Engine::StateHash()));
        if (window) {
            // Without a working vsync (a virtual display) keep to the target rate rather than spin.
            int target = bw::Time::TargetFrameRate() > 0 ? bw::Time::TargetFrameRate()
                                                         : bw::GraphicsDevice::RefreshRate();
            // The deadline counts from the start of the frame, so the work already done is part of
            // it: at 60 frames a second, 10 ms of work leaves about 6.7 ms to sleep. A deadline
            // already past returns at once, and the lower bound of 1 keeps a zero rate out of the
            // division.
            auto due = last + std::chrono::duration<double>(1.0 / std::max(1, target));
            std::this_thread::sleep_until(due);
        }
    }
    // Quit comes before Stop because the engine's teardown may still write preferences, which Stop
    // then flushes and closes. The renderer detaches in between, while the window and its GL
    // objects are alive.
    bw::Engine::Quit();
    renderer.Detach();
    bw::GameServices::Stop();
    // Counted after the teardown, so errors logged while shutting down fail a strict run as well.
    if (strict && bw::Log::ErrorCount() > 0) {
        std::fprintf(stderr, "brackwater: %d error(s) logged in a strict run\n", bw::Log::ErrorCount());
        return 1;
    }
    return 0;
}
