/*
 * Forwards each call to the operation's state and gives a neutral answer when the handle has none.
 * Such an empty handle is neither done nor failed, so waiting for IsDone on it would never end.
 */
#include "engine/core/AsyncOperation.h"

#include "engine/core/AsyncOperationState.h"

namespace bw {
namespace {
// Gives Error() something lasting to refer to when there is no state.
const std::string kNoError;
}

bool AsyncOperation::DoneOf(const State& s) {
    return s.done;
}

float AsyncOperation::Progress() const {
    return state_ ? state_->progress : 0.0f;
}

bool AsyncOperation::IsDone() const {
    return state_ && state_->done;
}

bool AsyncOperation::Failed() const {
    return state_ && state_->failed;
}

const std::string& AsyncOperation::Error() const {
    return state_ ? state_->error : kNoError;
}

Scene* AsyncOperation::GetScene() const {
    return state_ ? state_->scene : nullptr;
}

bool AsyncOperation::AllowSceneActivation() const {
    return state_ && state_->allowActivation;
}

void AsyncOperation::SetAllowSceneActivation(bool allow) {
    if (state_) state_->allowActivation = allow;
}

Event<const AsyncOperation&>& AsyncOperation::Completed() {
    // A handle without an operation still gives an event, one that never fires.
    static Event<const AsyncOperation&> never;
    return state_ ? state_->completed : never;
}

}  // namespace bw
