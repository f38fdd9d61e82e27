/*
 * Owns the SDL window and its GL context and translates SDL events for the engine. Open creates
 * both, reports the device, display density and size, and hands back the window. After that a
 * FrameStart hook drains the event queue through Handle, which converts positions to screen pixels
 * and queues them as pointer events. The window and drawable sizes are kept together because that
 * conversion needs both.
 */
#include "engine/render/Window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/GraphicsDevice.h"

namespace bw {

std::unique_ptr<Window> Window::Open(const Options& o, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video init failed: ") + SDL_GetError();
        return nullptr;
    }
    // Touches arrive as touches; SDL's mouse copies of them are ignored below.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                  o.height, flags);
    if (!w->window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        // Undone here because the destructor does not shut the video subsystem down.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;  // the destructor closes the window
    }
    // Creating the context also made it current, which this call and the glGetString calls below
    // depend on.
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    SDL_DisplayMode mode;
    // Stays 0 when the display mode cannot be read.
    int refresh = 0;
    if (SDL_GetWindowDisplayMode(w->window_, &mode) == 0) refresh = mode.refresh_rate;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    GraphicsDevice::Set(GraphicsDevice::Api::OpenGLES3,
                        std::string(version ? version : "?") + " (" + (renderer ? renderer : "?") + ")",
                        refresh);
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w->window_), &dpi, nullptr, nullptr) == 0 && dpi > 0)
        Screen::SetDpi(dpi);
    // Sets the first size without waiting for a resize event, so Screen and toScreen have real
    // numbers from the start.
    w->UpdateDrawableSize();
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || context_) GraphicsDevice::SetNull();
    // SDL's video stays initialised: quitting it unloads the GL driver, and a driver unloaded before exit
    // hides its own leaks' names from the leak checker, so they could not be told apart from ours.
}

void Window::UpdateDrawableSize() {
    // On a high-DPI display the drawable has more pixels than the window has units, so the two
    // sizes are read separately.
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
    Screen::SetSize(drawableW_, drawableH_);
}

Subscription Window::AttachToFrame() {
    // The hook captures this, so the subscription must be dropped before the window is destroyed.
    return Engine::AddHook(FramePhase::FrameStart, 0, [this] { PollEvents(); });
}

void Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

// Maps SDL's arbitrary finger ids to small slots, taking the lowest free one. If ids 7 and 9 hold
// slots 0 and 1 and 7 lifts, the next finger gets 0 while 9 keeps 1. Returns -1 for an unknown
// finger when not allocating, or when all slots are taken.
int Window::FingerSlot(std::int64_t sdlFinger, bool allocate) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    for (int slot = 0; slot < Input::kMaxFingers; ++slot) {
        bool used = false;
        for (auto& [id, s] : fingers_) used = used || s == slot;
        if (!used) return fingers_[sdlFinger] = slot;
    }
    return -1;
}

void Window::Handle(const SDL_Event& e) {
    using K = PointerEvent::Kind;
    // Window coordinates run from the top-left; the game's from the bottom-left in drawable pixels.
    auto toScreen = [this](float x, float y) {
        // With a 720x1280 window and a 1440x2560 drawable, a click at (100, 200) becomes (200,
        // 2160). A zero window size falls back to scale 1 instead of dividing by zero.
        float sx = windowW_ > 0 ? static_cast<float>(drawableW_) / windowW_ : 1.0f;
        float sy = windowH_ > 0 ? static_cast<float>(drawableH_) / windowH_ : 1.0f;
        return Vector2{x * sx, static_cast<float>(drawableH_) - y * sy};
    };
    switch (e.type) {
        case SDL_QUIT:
            Engine::RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateDrawableSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Engine::SetFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Input::CancelAll();
                    Engine::SetFocus(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Vector2 p = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // The left button acts as finger 0, while right and middle go out as buttons 1 and 2;
            // other buttons are dropped.
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::Queue({down ? K::Down : K::Up, 0, p});
            else if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE)
                Input::Queue(
                    {down ? K::ButtonDown : K::ButtonUp, e.button.button == SDL_BUTTON_RIGHT ? 1 : 2, p});
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::Queue(
                {K::Move, 0, toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A slot is handed out on finger down alone, so the motion and lift of a finger that
            // found no free slot are ignored too.
            int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            // SDL gives touch positions as fractions of the window, so they are scaled to window
            // units before toScreen.
            Vector2 p = toScreen(e.tfinger.x * windowW_, e.tfinger.y * windowH_);
            K kind = e.type == SDL_FINGERDOWN ? K::Down : (e.type == SDL_FINGERUP ? K::Up : K::Move);
            Input::Queue({kind, slot, p});
            // Released after the Up event is queued, since that event still needs the slot number.
            if (kind == K::Up) fingers_.erase(e.tfinger.fingerId);
            break;
        }
        default:
            break;
    }
}

}  // namespace bw
