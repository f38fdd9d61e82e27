#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/audio/SdlAudioBackend.h"

// libdbus (which SDL opens for audio-thread priorities) keeps a buffer for the life of the process; it is
// not ours to free, so the leak checker of the sanitizer builds is told to look past it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace bw {
namespace {

// Sets an environment variable for one scope.
struct EnvGuard {
    std::string name, saved;
    bool had;
    EnvGuard(const char* n, const char* value) : name(n) {
        const char* old = std::getenv(n);
        had = old != nullptr;
        if (had) saved = old;
        setenv(n, value, 1);
    }
    ~EnvGuard() {
        if (had)
            setenv(name.c_str(), saved.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

// The real mixer on SDL's device-less driver: voices play to their end on the audio thread and loops go on.
TEST(SdlAudioBackend, VoicesPlayOutOnTheAudioThread) {
    EnvGuard driver("SDL_AUDIODRIVER", "dummy");
    {
        SdlAudioBackend backend;
        if (!backend.Open()) GTEST_SKIP() << "no dummy audio driver in this SDL build";
        auto click = SampleBuffer::LoadWav(std::string(BW_SOURCE_DIR) + "/assets/audio/click.wav");
        ASSERT_NE(click, nullptr);
        const std::uint32_t once = backend.StartVoice(click, false, {});
        const std::uint32_t loop = backend.StartVoice(click, true, {0.5f, -1, 1, 800, false});
        bool finished = false;
        // Generous: the driver runs in real time, and a busy machine may be slow.
        for (int i = 0; i < 500 && !finished; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            finished = backend.VoiceFinished(once);
        }
        EXPECT_TRUE(finished);
        EXPECT_FALSE(backend.VoiceFinished(loop));
        backend.StopVoice(loop);
        EXPECT_TRUE(backend.VoiceFinished(loop));
    }
}

}  // namespace
}  // namespace bw
