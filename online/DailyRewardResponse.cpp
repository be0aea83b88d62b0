/*
 * Describes the daily login answer as a table of named fields, so that generic code can fill it; a
 * string changed here no longer matches the member the backend sends.
 */
#include "online/DailyRewardResponse.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Models {

const engine::TypeInfo& DailyRewardResponse::StaticType() {
    using D = DailyRewardResponse;
    static const engine::TypeInfo type = engine::TypeInfo::Make<D>("DailyRewardResponse", [](auto& t) {
        t.Field("IsRewardedLogin", &D::IsRewardedLogin)
            .Field("Reward", &D::Reward)
            .Field("Streak", &D::Streak)
            .Field("HasLoggedInToday", &D::HasLoggedInToday)
            .Field("FreeVideoAllowance", &D::FreeVideoAllowance);
    });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Models
