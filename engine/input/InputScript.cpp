/*
 * Reads timed pointer events from text and feeds them to Input::Queue as the clock reaches them.
 * Load reads a file and hands its text to Parse, which fills the entry list and rewinds the cursor
 * next_. QueueDue then moves that cursor forward each frame, and Format writes an entry back as a
 * line of text.
 */
#include "engine/input/InputScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GivenFile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace bw {
namespace {

bool KindFromName(const std::string& name, PointerEvent::Kind& out) {
    using K = PointerEvent::Kind;
    if (name == "down")
        out = K::Down;
    else if (name == "move")
        out = K::Move;
    else if (name == "up")
        out = K::Up;
    else if (name == "cancel")
        out = K::Cancel;
    else
        return false;
    return true;
}

const char* KindName(PointerEvent::Kind k) {
    using K = PointerEvent::Kind;
    switch (k) {
        case K::Down:
            return "down";
        case K::Move:
            return "move";
        case K::Up:
            return "up";
        case K::Cancel:
            return "cancel";
        case K::ButtonDown:
            return "button-down";
        case K::ButtonUp:
            return "button-up";
    }
    return "?";
}

}  // namespace

bool InputScript::Parse(const std::string& text, std::string& error) {
    std::vector<Entry> parsed;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Starting at 0 also refuses negative times. Equal times are allowed, so several fingers can
    // act at the same moment.
    double last = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Counting the carriage return as blank lets empty lines from files with Windows line
        // endings be skipped.
        std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream ls(line);
        Entry e;
        std::string kind, extra;
        // The read of extra must fail: a sixth word on the line makes it malformed rather than
        // being silently dropped.
        if (!(ls >> e.time >> kind >> e.event.finger >> e.event.position.x >> e.event.position.y) ||
            (ls >> extra)) {
            error =
                "line " + std::to_string(lineNo) + ": expected 'TIME EVENT FINGER X Y', got '" + line + "'";
            return false;
        }
        if (!KindFromName(kind, e.event.kind)) {
            error = "line " + std::to_string(lineNo) + ": unknown event '" + kind +
                    "' (expected down, move, up or cancel)";
            return false;
        }
        if (e.event.finger < 0 || e.event.finger >= Input::kMaxFingers) {
            error = "line " + std::to_string(lineNo) + ": finger " + std::to_string(e.event.finger) +
                    " is outside 0.." + std::to_string(Input::kMaxFingers - 1);
            return false;
        }
        if (!std::isfinite(e.time) || e.time < last || !std::isfinite(e.event.position.x) ||
            !std::isfinite(e.event.position.y)) {
            error = "line " + std::to_string(lineNo) + ": time goes backwards or a value is not finite";
            return false;
        }
        last = e.time;
        parsed.push_back(e);
    }
    // Entries and cursor change only after every line has passed, so a failed Parse leaves an
    // earlier script and its progress intact.
    entries_ = std::move(parsed);
    next_ = 0;
    return true;
}

bool InputScript::Load(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadGivenFile(path, text, error)) {
        error = "input script " + error;
        return false;
    }
    std::string inner;
    if (!Parse(text, inner)) {
        error = path + ": " + inner;
        return false;
    }
    return true;
}

std::string InputScript::Format(const Entry& e) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.4f %s %d %.1f %.1f", e.time, KindName(e.event.kind), e.event.finger,
                  e.event.position.x, e.event.position.y);
    return buf;
}

void InputScript::QueueDue(double now) {
    // The small tolerance absorbs rounding in a summed clock: ten steps of 0.1 add up to slightly
    // less than 1.0, yet an entry at 1.0 is still due. After a long frame the loop queues all
    // overdue entries in order.
    while (next_ < entries_.size() && entries_[next_].time <= now + 1e-9)
        Input::Queue(entries_[next_++].event);
}

Subscription InputScript::AttachToFrame() {
    // The hook captures this, so the script must outlive the returned subscription and must not
    // move meanwhile.
    return Engine::AddHook(FramePhase::FrameStart, 10, [this] { QueueDue(Time::UnscaledTime()); });
}

}  // namespace bw
