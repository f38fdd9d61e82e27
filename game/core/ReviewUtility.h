#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace bw {
class ReviewFlow;
}

namespace Brackwater::Utility {

// Asks the platform's in-app review flow for a store rating once, on its first frame; a failed request or
// launch is reported as an analytics error and nothing else happens.
class ReviewUtility : public bw::Component {
public:
    void Start() override;
    bool IsFinished() const { return finished_; }

private:
    bw::Task<> RequestRun();

    bw::ReviewFlow* reviewManager_ = nullptr;
    bool finished_ = false;
};

}  // namespace Brackwater::Utility
