/*
 * Keeps one global, non-owning pointer to the current sink; a sink's destructor clears it if it
 * still points there.
 */
#include "engine/feedback/ShakeSink.h"

namespace bw {
namespace {
ShakeSink* gSink = nullptr;
}

ShakeSink::~ShakeSink() {
    Unregister(this);
}

ShakeSink* ShakeSink::Current() {
    return gSink;
}

void ShakeSink::Register(ShakeSink* sink) {
    gSink = sink;
}

void ShakeSink::Unregister(ShakeSink* sink) {
    if (gSink == sink) gSink = nullptr;
}

}  // namespace bw
