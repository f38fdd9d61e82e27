#pragma once
#include "engine/core/Event.h"

namespace bw {

// The size of the drawing surface in pixels. The window sets it; headless runs keep the phone default.
class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static float Dpi() { return dpi_; }
    static void SetSize(int width, int height) {
        if (width <= 0 || height <= 0 || (width == width_ && height == height_)) return;
        width_ = width;
        height_ = height;
        Resized().Raise(width, height);
    }
    static void SetDpi(float dpi) { dpi_ = dpi; }
    static Event<int, int>& Resized() {
        static Event<int, int> e;
        return e;
    }

private:
    static inline int width_ = 720;
    static inline int height_ = 1280;
    static inline float dpi_ = 320.0f;
};

}  // namespace bw
