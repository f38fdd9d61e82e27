#include <SDL.h>
#include <gtest/gtest.h>

// The software GL driver leaves threads behind that the leak checker's tracer can crash on at exit
// ("Tracer caught signal 11"): a test process that opened a window skips the exit-time leak check.
extern "C" int __lsan_is_turned_off() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 ? 1 : 0;
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
