#pragma once
#include <string>

namespace bw {

// Facts about the display and the graphics interface that settings read. The window fills them in when
// its context comes up; a headless run reports the null device.
class GraphicsDevice {
public:
    enum class Api { Null, OpenGLES3, Vulkan };

    static Api GetApi() { return api_; }
    // "Null" or "OpenGLES3" (followed by nothing else: settings compare it).
    static const char* ApiName();
    // The driver's own description, e.g. "OpenGL ES 3.2 Mesa 22.3.6 (llvmpipe)".
    static const std::string& DeviceName() { return deviceName_; }
    static bool SupportsShadows() { return api_ != Api::Null; }
    // Hertz, whole number; 60 when the display does not say.
    static int RefreshRate() { return refreshRate_; }

    static void Set(Api api, std::string deviceName, int refreshRate);
    static void SetNull() { Set(Api::Null, "null renderer", 60); }

private:
    static inline Api api_ = Api::Null;
    static inline std::string deviceName_ = "null renderer";
    static inline int refreshRate_ = 60;
};

}  // namespace bw
