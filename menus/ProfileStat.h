#pragma once
// One row of the profile page's lists (a statistic, or a coming level's reward): a name and a
// number. Rows come from the page's shared pool and go back to it when deactivated.

#include <string>

#include "core/AutoReaddToPoolOnDisable.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace QuarnSoftware::Dunmarch::UI {

class ProfileStat : public ObjectPools::AutoReaddToPoolOnDisable {
    DUNMARCH_COMPONENT(ProfileStat)
public:
    engine::Handle<engine::Text> StatNameText;
    engine::Handle<engine::Text> StatValueText;
    // Thousands separators, no decimals.
    std::string NumberFormat = "{0:n0}";

    void Setup(const std::string& Name, int Value);
};

}  // namespace QuarnSoftware::Dunmarch::UI
