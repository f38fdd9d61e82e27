#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"

struct SDL_Window;
union SDL_Event;

namespace bw {

// The SDL2 window with an OpenGL ES 3.0 context. Its events feed Input (mouse as finger 0, touches), the
// screen size (the drawable's pixels), focus and quit.
class Window {
public:
    struct Options {
        int width = 720;
        int height = 1280;
        bool hidden = false;
        bool resizable = true;
        bool vsync = true;
        std::string title = "Brackwater";
    };

    // Null with `error` set when SDL, the window or the GL ES 3.0 context cannot be made.
    static std::unique_ptr<Window> Open(const Options& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void PollEvents();
    void Swap();
    int DrawableWidth() const { return drawableW_; }
    int DrawableHeight() const { return drawableH_; }
    // Polls events in FrameStart (order 0) while the subscription lives.
    [[nodiscard]] Subscription AttachToFrame();

private:
    Window() = default;
    void Handle(const SDL_Event& e);
    void UpdateDrawableSize();
    int FingerSlot(std::int64_t sdlFinger, bool allocate);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int drawableW_ = 0, drawableH_ = 0;
    int windowW_ = 0, windowH_ = 0;
    std::map<std::int64_t, int> fingers_;
};

}  // namespace bw
