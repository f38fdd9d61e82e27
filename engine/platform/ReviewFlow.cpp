/*
 * Plays a two-step review flow with preset results. A successful request issues an id, a launch
 * accepts only ids issued earlier, and both queue their completion on MainThreadDispatcher. One
 * table of names serves both printing and parsing of the codes.
 */
#include "engine/platform/ReviewFlow.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"

namespace bw {
namespace {
// A new code needs a row here, or it prints as "Unknown" and cannot be parsed.
constexpr std::array<std::pair<ReviewErrorCode, const char*>, 4> kNames{{
    {ReviewErrorCode::NoError, "NoError"},
    {ReviewErrorCode::StoreNotFound, "StoreNotFound"},
    {ReviewErrorCode::InvalidRequest, "InvalidRequest"},
    {ReviewErrorCode::InternalError, "InternalError"},
}};
}  // namespace

const char* ReviewErrorCodeName(ReviewErrorCode code) {
    for (const auto& [value, name] : kNames)
        if (value == code) return name;
    return "Unknown";
}

bool TryParseReviewErrorCode(std::string_view name, ReviewErrorCode& out) {
    for (const auto& [value, text] : kNames) {
        // The match is exact, so "noerror" fails and the output keeps its value.
        if (name == text) {
            out = value;
            return true;
        }
    }
    return false;
}

void ReviewFlow::SetResults(ReviewErrorCode request, ReviewErrorCode launch) {
    requestResult_ = request;
    launchResult_ = launch;
}

void ReviewFlow::RequestReview(std::function<void(ReviewErrorCode, ReviewInfo)> done) {
    if (!done) {
        Log::Error("ReviewFlow::RequestReview called without a completion; nothing requested");
        return;
    }
    // Fixed at the call, so a later SetResults does not alter a completion already queued.
    ReviewErrorCode result = requestResult_;
    ReviewInfo info;
    // Counting up first makes the first id 1; 0 is left to mean that no request succeeded.
    if (result == ReviewErrorCode::NoError) info.id = ++lastIssued_;
    MainThreadDispatcher::Enqueue([done = std::move(done), result, info] { done(result, info); });
}

void ReviewFlow::LaunchReview(ReviewInfo info, std::function<void(ReviewErrorCode)> done) {
    if (!done) {
        Log::Error("ReviewFlow::LaunchReview called without a completion; nothing launched");
        return;
    }
    ReviewErrorCode result = launchResult_;
    // After two successful requests ids 1 and 2 pass, while 0 and 3 are refused, whatever launch
    // result was set.
    if (info.id == 0 || info.id > lastIssued_) {
        Log::Error("ReviewFlow::LaunchReview given review info that no successful request returned");
        result = ReviewErrorCode::InvalidRequest;
    }
    if (result == ReviewErrorCode::NoError) {
        ++launchesShown_;
        Log::Info("Review: the store rating dialog is shown");
    }
    MainThreadDispatcher::Enqueue([done = std::move(done), result] { done(result); });
}

}  // namespace bw
