/*
 * Keeps the graphics interface, device name and refresh rate in static state shared by the whole
 * program.
 */
#include "engine/render/GraphicsDevice.h"

namespace bw {

const char* GraphicsDevice::ApiName() {
    switch (api_) {
        case Api::Null:
            return "Null";
        case Api::OpenGLES3:
            return "OpenGLES3";
        case Api::Vulkan:
            return "Vulkan";
    }
    return "Null";
}

void GraphicsDevice::Set(Api api, std::string deviceName, int refreshRate) {
    api_ = api;
    deviceName_ = std::move(deviceName);
    // Zero or a negative rate means unknown.
    refreshRate_ = refreshRate > 0 ? refreshRate : 60;
}

}  // namespace bw
