/*
 * Opens a text file and writes one line for each finger event that Input::Update reports, until
 * the recorder is destroyed.
 */
#include "engine/input/InputRecorder.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace bw {

bool InputRecorder::Open(const std::string& path, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        error = "cannot write input recording '" + path + "'";
        return false;
    }
    // The old recording is closed only once the new file has opened, so a failed Open leaves it
    // running.
    if (file_) std::fclose(file_);
    file_ = f;
    std::fprintf(file_, "# time event finger x y (pixels from the bottom-left)\n");
    sub_ = Input::EventTaken().Subscribe([this](const PointerEvent& e) {
        using K = PointerEvent::Kind;
        // InputScript::Parse does not know the button names, and one such line would make it
        // reject the whole file.
        if (e.kind == K::ButtonDown || e.kind == K::ButtonUp) return;
        std::fprintf(file_, "%s\n", InputScript::Format({Time::UnscaledTime(), e}).c_str());
    });
    return true;
}

InputRecorder::~InputRecorder() {
    // Unsubscribe before closing, because the callback writes to file_.
    sub_ = Subscription();
    if (file_) std::fclose(file_);
}

}  // namespace bw
