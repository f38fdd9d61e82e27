#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/Input.h"

namespace bw {

// Timed pointer events that drive the game exactly as a person would: each line is
//   TIME EVENT FINGER X Y
// TIME in seconds of unscaled time since the start of the run, EVENT one of down, move, up, cancel,
// FINGER 0..9 (0 is also the mouse's left button), X and Y in pixels from the bottom-left corner. Blank
// lines and lines starting with '#' are ignored; times must not decrease. An event is queued in the first
// frame whose unscaled time has reached its TIME, so with a fixed frame time a script replays identically.
class InputScript {
public:
    struct Entry {
        double time = 0;
        PointerEvent event;
    };

    // False with `error` naming the line when the text is malformed; nothing is kept then.
    bool Parse(const std::string& text, std::string& error);
    bool Load(const std::string& path, std::string& error);
    static std::string Format(const Entry& e);

    const std::vector<Entry>& Entries() const { return entries_; }
    bool Finished() const { return next_ >= entries_.size(); }
    // Queues every event that is due at `now`.
    void QueueDue(double now);
    // Queues due events in FrameStart (order 10: after the window, before Input::Update).
    [[nodiscard]] Subscription AttachToFrame();

private:
    std::vector<Entry> entries_;
    std::size_t next_ = 0;
};

}  // namespace bw
