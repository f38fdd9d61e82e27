#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

namespace bw {

// The review service's error codes; a report names the code by ReviewErrorCodeName.
enum class ReviewErrorCode { NoError, StoreNotFound, InvalidRequest, InternalError };
const char* ReviewErrorCodeName(ReviewErrorCode code);
bool TryParseReviewErrorCode(std::string_view name, ReviewErrorCode& out);

// What a successful request hands over for the launch.
struct ReviewInfo {
    std::uint64_t id = 0;
};

// Stand-in for the platform's in-app review flow: a request, then a launch with the request's info.
// Each answers as the settings say, asynchronously: the completion runs on the main thread at the
// next MainThreadDispatcher::Drain(). Main thread only.
class ReviewFlow {
public:
    void SetResults(ReviewErrorCode request, ReviewErrorCode launch);

    void RequestReview(std::function<void(ReviewErrorCode, ReviewInfo)> done);
    // Info that no successful request of this flow handed out fails with InvalidRequest.
    void LaunchReview(ReviewInfo info, std::function<void(ReviewErrorCode)> done);

    int LaunchesShown() const { return launchesShown_; }

private:
    ReviewErrorCode requestResult_ = ReviewErrorCode::NoError;
    ReviewErrorCode launchResult_ = ReviewErrorCode::NoError;
    std::uint64_t lastIssued_ = 0;
    int launchesShown_ = 0;
};

}  // namespace bw
