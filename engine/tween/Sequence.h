#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace bw {

// A tween made of tweens placed on one timeline. A tween added to a sequence is driven by it and no longer
// runs on its own; adding one that is already in a sequence or ended is refused with an error.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything appended so far.
    Sequence Append(Tween t) const;
    // Starts together with the last appended (or inserted) tween.
    Sequence Join(Tween t) const;
    Sequence Insert(float atSeconds, Tween t) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> fn) const;
    Sequence InsertCallback(float atSeconds, std::function<void()> fn) const;

private:
    friend class Tweens;
    Sequence(Tween t) : Tween(t) {}
};

}  // namespace bw
