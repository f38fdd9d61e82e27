#pragma once
#include "engine/platform/GameAnalyticsKit.h"

// The analytics kit's reason code that every currency flow and item event carries. It is the kit's own
// type, so a reason reaches the kit unchanged; the game uses RewardedVideoAd (0), Progression (3) and
// Other (5).
using AnalyticsReason = bw::AnalyticsReason;
