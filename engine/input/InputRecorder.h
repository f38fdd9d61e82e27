#pragma once
#include <cstdio>
#include <string>

#include "engine/core/Event.h"

namespace bw {

// Writes every pointer event the frames take in InputScript's format, timed by the unscaled time of the
// frame that took it, so replaying the file feeds the same frames.
class InputRecorder {
public:
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return file_ != nullptr; }
    ~InputRecorder();

private:
    std::FILE* file_ = nullptr;
    Subscription sub_;
};

}  // namespace bw
