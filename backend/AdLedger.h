#pragma once
// Rewarded videos. A video is started with its ad type ("LogAdStarted") and finished with an
// outcome ("LogAdCompleted"); a finished video grants by its type:
//   CHALLENGE_TOKEN         one challenge token for one of today's video tokens
//   ASSIGNMENT_COLLECTION   one doubled assignment collection
//   EXTRA_LIFE              nothing to keep; it restarts the extra-life cooldown
//   GENERIC                 nothing
// A free video ("SubtractVideoToken" with the ad type) spends one of today's free videos and
// grants the same.

#include <optional>
#include <string>
#include <string_view>

#include "backend/RequestContext.h"

namespace backend {

class AdLedger {
public:
    AdLedger(RequestContext& context, std::string playerId);

    void Start(std::string_view adType);
    // The type of the pending video, which is consumed; nullopt when none was started.
    std::optional<std::string> Finish();
    // ScriptError when the grant cannot be made (no video token left for a challenge token).
    void Grant(std::string_view adType);
    // Takes one doubled-collection credit; false when there is none.
    bool TakeDoubleCredit();
    bool ShouldOfferExtraLife();

private:
    RequestContext& m_Context;
    std::string m_PlayerId;
};

}  // namespace backend
