/*
 * Runs ReviewUtility against results set on the platform's review kit and checks which errors
 * reach analytics and how many launches are shown. Each case sets its results before the component
 * is created, then steps frames until it has finished. The second test destroys the owner between
 * the request and its answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/ReviewFlow.h"
#include "game/core/ReviewUtility.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::Utility {
namespace {

using Code = bw::ReviewErrorCode;

class StoreRating : public Brackwater::test::ServicesTest {};

TEST_F(StoreRating, FailuresAreReportedAsAnalyticsErrorsAndNothingIsRetried) {
    struct Case {
        Code request, launch;
        std::vector<std::string> reported;
        int launchesShown;
    };
    const Case cases[] = {
        {Code::NoError, Code::NoError, {}, 1},
        {Code::StoreNotFound, Code::NoError, {"StoreNotFound"}, 0},  // no launch after a failed request
        {Code::NoError, Code::InternalError, {"InternalError"}, 0},
    };
    std::size_t seen = 0;
    for (const Case& c : cases) {
        // The launch count runs on over the cases, so each case is measured as a difference from
        // here: a launch that is tried but fails adds 0.
        const int launchesBefore = bw::Platform::Review().LaunchesShown();
        bw::Platform::Review().SetResults(c.request, c.launch);
        auto* review = bw::GameObject::Create("Hub manager")->AddComponent<ReviewUtility>();
        Frames(5);
        EXPECT_TRUE(review->IsFinished());
        std::vector<std::string> reported;
        auto errors = Analytics("error");
        // The analytics file also grows from case to case. Starting at `seen` skips what was
        // already checked: after the second case it is 1, so the third reads only the line at
        // index 1.
        for (std::size_t i = seen; i < errors.size(); ++i) {
            EXPECT_EQ(errors[i]["severity"], "Error");
            reported.push_back(errors[i]["message"].get<std::string>());
        }
        seen = errors.size();
        EXPECT_EQ(reported, c.reported) << static_cast<int>(c.request) << "/" << static_cast<int>(c.launch);
        EXPECT_EQ(bw::Platform::Review().LaunchesShown() - launchesBefore, c.launchesShown);
        Frames(30);
        EXPECT_EQ(Analytics("error").size(), seen);  // once, never again
    }
}

TEST_F(StoreRating, AnAnswerAfterTheOwnerIsGoneTouchesNothing) {
    auto* review = bw::GameObject::Create("Hub manager")->AddComponent<ReviewUtility>();
    Frames(1);  // asked; the platform answers on a later frame
    bw::Object::DestroyImmediate(review->gameObject());
    Frames(3);
    EXPECT_TRUE(Analytics("error").empty());
}

}  // namespace
}  // namespace Brackwater::Utility
