// Field tables of the small backend records.
#include "core/ResponseError.h"
#include "core/RewardsResponse.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Models {

// The table is built on the first call and shared from then on. Its strings are the external field
// names, so renaming a member must not change them.
const engine::TypeInfo& RewardsResponse::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::Make<RewardsResponse>("RewardsResponse", [](auto& t) {
            t.Field("Type", &RewardsResponse::Type)
                .Field("Amount", &RewardsResponse::Amount)
                .Field("Level", &RewardsResponse::Level);
        });
    return type;
}

const engine::TypeInfo& ResponseError::StaticType() {
    // The record is registered as "Error", which differs from the class name, so a lookup by type
    // name has to use that.
    static const engine::TypeInfo type = engine::TypeInfo::Make<ResponseError>("Error", [](auto& t) {
        t.Field("Message", &ResponseError::Message).Field("Code", &ResponseError::Code);
    });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Models
