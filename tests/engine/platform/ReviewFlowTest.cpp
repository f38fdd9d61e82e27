/*
 * Checks that a review request and the launch after it answer through callbacks that wait for
 * MainThreadDispatcher::Drain, with the codes given to SetResults. A successful request hands out
 * a ReviewInfo that the launch takes back, so the two calls must run in that order with a drain
 * between them. The functions that turn error codes into names and back are checked as a pair.
 */
#include "engine/platform/ReviewFlow.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"

namespace bw {
namespace {

class PlatformReviewFlow : public ::testing::Test {
protected:
    // Reset on both sides, so a test starts from a reset engine whatever ran before it and leaves
    // one behind.
    void SetUp() override { bw::Engine::Reset(); }
    void TearDown() override { bw::Engine::Reset(); }
    LogCapture log_;
};

TEST_F(PlatformReviewFlow, RequestThenLaunchAnswerAsScriptedOnTheNextDrain) {
    struct Case {
        ReviewErrorCode request, launch;
        ReviewErrorCode expectedLaunch;  // what the launch reports when the request succeeded
        int shown;
    };
    const Case cases[] = {
        {ReviewErrorCode::NoError, ReviewErrorCode::NoError, ReviewErrorCode::NoError, 1},
        {ReviewErrorCode::NoError, ReviewErrorCode::InternalError, ReviewErrorCode::InternalError, 0},
        {ReviewErrorCode::StoreNotFound, ReviewErrorCode::NoError, ReviewErrorCode::NoError, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ReviewErrorCodeName(c.request) + std::string(" / ") + ReviewErrorCodeName(c.launch));
        ReviewFlow flow;
        flow.SetResults(c.request, c.launch);
        // Empty optionals tell "not called yet" apart from a callback that delivered NoError.
        std::optional<ReviewErrorCode> requested, launched;
        ReviewInfo info;
        flow.RequestReview([&](ReviewErrorCode code, ReviewInfo i) {
            requested = code;
            info = i;
        });
        EXPECT_FALSE(requested) << "the answer waits for the main loop";
        MainThreadDispatcher::Drain();
        ASSERT_EQ(requested, c.request);
        // A failed request ends its case here with id 0, so the launch columns of the
        // StoreNotFound row are never compared.
        if (*requested != ReviewErrorCode::NoError) {
            EXPECT_EQ(info.id, 0u);
            EXPECT_EQ(flow.LaunchesShown(), 0);
            continue;
        }
        flow.LaunchReview(info, [&](ReviewErrorCode code) { launched = code; });
        EXPECT_FALSE(launched);
        MainThreadDispatcher::Drain();
        // In the second row the launch callback gets InternalError and the shown count stays 0.
        // The flow is new for each case, so counts don't add up across rows.
        EXPECT_EQ(launched, c.expectedLaunch);
        EXPECT_EQ(flow.LaunchesShown(), c.shown);
    }
    // Scripted failures go to the callback alone and must not be logged, unlike the misuse in the
    // next test.
    EXPECT_EQ(log_.CountErrors(), 0);
}

TEST_F(PlatformReviewFlow, LaunchWithoutARequestFailsAsInvalidRequest) {
    ReviewFlow flow;
    std::optional<ReviewErrorCode> launched;
    flow.LaunchReview(ReviewInfo{}, [&](ReviewErrorCode code) { launched = code; });
    MainThreadDispatcher::Drain();
    EXPECT_EQ(launched, ReviewErrorCode::InvalidRequest);
    EXPECT_EQ(flow.LaunchesShown(), 0);
    EXPECT_TRUE(log_.HasErrorContaining("review info that no successful request returned"));
}

TEST_F(PlatformReviewFlow, ErrorCodesReadBackFromTheirNames) {
    for (auto code : {ReviewErrorCode::NoError, ReviewErrorCode::StoreNotFound,
                      ReviewErrorCode::InvalidRequest, ReviewErrorCode::InternalError}) {
        ReviewErrorCode parsed = ReviewErrorCode::NoError;
        ASSERT_TRUE(TryParseReviewErrorCode(ReviewErrorCodeName(code), parsed));
        EXPECT_EQ(parsed, code);
    }
    // Names are matched with case. The start value differs from NoError, so a parser that wrote
    // its result before failing would show.
    ReviewErrorCode untouched = ReviewErrorCode::InternalError;
    EXPECT_FALSE(TryParseReviewErrorCode("noerror", untouched));
    EXPECT_EQ(untouched, ReviewErrorCode::InternalError);
}

}  // namespace
}  // namespace bw
