/*
 * Lays tweens and callbacks out on a sequence's timeline by storing each with its start offset in
 * seconds. A tween first passes Adopt, which takes it off the list of independently running
 * tweens, then Place, which stores it and stretches the duration. appendEnd is where the next
 * appended item goes, and lastStart is where Join puts its tween. Calls on a sequence that has
 * ended add nothing.
 */
#include "engine/tween/Sequence.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenRecords.h"

namespace bw {

using namespace detail::tweens;

namespace {
// All refusals come before the first change, so a refused tween keeps running as it did.
bool Adopt(Record& seq, const Tween& t, const char* op) {
    Record* c = Get(t);
    if (!c) {
        Log::Error(std::string("Sequence.") + op + ": the tween is not alive");
        return false;
    }
    if (c->nested || c->started || c == &seq) {
        Log::Error(std::string("Sequence.") + op + ": the tween already runs (on its own or in a sequence)");
        return false;
    }
    if (c->loops < 0) {
        Log::Error(std::string("Sequence.") + op +
                   ": a tween looping forever cannot be placed on a timeline");
        return false;
    }
    // Offsets are fixed when the tween is placed, but a speed becomes a duration only at the
    // start. A speed of 5 is therefore played as 5 seconds.
    if (c->speedBased) {
        Log::Warning(std::string("Sequence.") + op + ": speed-based tweens play by duration in a sequence");
        c->speedBased = false;
    }
    c->nested = true;
    auto& act = S().active;
    for (auto it = act.begin(); it != act.end(); ++it)
        if (*it == t.Index()) {
            act.erase(it);
            break;
        }
    return true;
}

// Delay plus all loops: a delay of 0.5 and two loops of 1 second take 2.5 seconds. Read at
// placement, so a later SetDelay or SetLoops on the child does not move its neighbours.
float ChildLength(const Tween& t) {
    Record* c = Get(t);
    return c ? c->delay + TotalDuration(*c) : 0.0f;
}

void Place(Record& seq, const Tween& t, float at) {
    seq.children.push_back(Child{t.Index(), t.Generation(), at, nullptr});
    float end = at + ChildLength(t);
    if (end > seq.duration) seq.duration = end;
}
}  // namespace

Sequence Sequence::Append(Tween t) const {
    Record* seq = Get(*this);
    if (!seq || !Adopt(*seq, t, "Append")) return *this;
    seq->lastStart = seq->appendEnd;
    Place(*seq, t, seq->appendEnd);
    seq->appendEnd += ChildLength(t);
    return *this;
}
// Append 1 s, Append 2 s, then Join 3 s: the joined tween starts at 1 and ends at 4, so appendEnd
// moves from 3 to 4.
Sequence Sequence::Join(Tween t) const {
    Record* seq = Get(*this);
    if (!seq || !Adopt(*seq, t, "Join")) return *this;
    Place(*seq, t, seq->lastStart);
    float end = seq->lastStart + ChildLength(t);
    if (end > seq->appendEnd) seq->appendEnd = end;
    return *this;
}
Sequence Sequence::Insert(float atSeconds, Tween t) const {
    Record* seq = Get(*this);
    if (!seq || !Adopt(*seq, t, "Insert")) return *this;
    // appendEnd is left alone, so the next Append ignores the inserted tween, while a Join starts
    // with it.
    seq->lastStart = std::fmax(0.0f, atSeconds);
    Place(*seq, t, seq->lastStart);
    return *this;
}
Sequence Sequence::AppendInterval(float seconds) const {
    if (Record* seq = Get(*this)) {
        seq->appendEnd += std::fmax(0.0f, seconds);
        if (seq->appendEnd > seq->duration) seq->duration = seq->appendEnd;
    }
    return *this;
}
Sequence Sequence::AppendCallback(std::function<void()> fn) const {
    // Index 0 never finds a record, so an entry with an empty function is simply skipped.
    if (Record* seq = Get(*this)) seq->children.push_back(Child{0, 0, seq->appendEnd, std::move(fn)});
    return *this;
}
Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> fn) const {
    if (Record* seq = Get(*this)) {
        float at = std::fmax(0.0f, atSeconds);
        seq->children.push_back(Child{0, 0, at, std::move(fn)});
        // Without this the timeline would end before a late callback was reached.
        if (at > seq->duration) seq->duration = at;
    }
    return *this;
}

}  // namespace bw
