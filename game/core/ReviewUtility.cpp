#include "game/core/ReviewUtility.h"

#include <memory>

#include "engine/platform/Platform.h"
#include "engine/platform/ReviewFlow.h"
#include "game/core/GameAnalyticsEventManager.h"

namespace Brackwater::Utility {

BW_COMPONENT_NAMED(Brackwater::Utility::ReviewUtility, ReviewUtility);

namespace {
// The platform answers later on the main thread; the answer must not reach a destroyed component.
struct Answer {
    bool done = false;
    bw::ReviewErrorCode code = bw::ReviewErrorCode::NoError;
    bw::ReviewInfo info;
};

void Report(bw::ReviewErrorCode code) {
    GameAnalyticsEventManager::ErrorEvent(bw::ErrorSeverity::Error, bw::ReviewErrorCodeName(code));
}
}  // namespace

void ReviewUtility::Start() {
    reviewManager_ = &bw::Platform::Review();
    StartCoroutine(RequestRun());
}

bw::Task<> ReviewUtility::RequestRun() {
    auto request = std::make_shared<Answer>();
    reviewManager_->RequestReview([request](bw::ReviewErrorCode code, bw::ReviewInfo info) {
        request->code = code;
        request->info = info;
        request->done = true;
    });
    // A plain pointer in the wait: the frame's shared handle keeps the answer alive.
    co_await bw::Until([r = request.get()] { return r->done; });
    if (request->code != bw::ReviewErrorCode::NoError) {
        Report(request->code);
        finished_ = true;
        co_return;
    }
    auto launch = std::make_shared<Answer>();
    reviewManager_->LaunchReview(request->info, [launch](bw::ReviewErrorCode code) {
        launch->code = code;
        launch->done = true;
    });
    co_await bw::Until([r = launch.get()] { return r->done; });
    if (launch->code != bw::ReviewErrorCode::NoError) Report(launch->code);
    finished_ = true;
}

}  // namespace Brackwater::Utility
