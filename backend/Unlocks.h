#pragma once
// What a player owns, from the level ladder, the gun levels and the purchase flags of the user
// data ("Unlocked_<name>", "<Gun>_Unlocked_<option or skin>").

#include <string>
#include <string_view>

#include "backend/RequestContext.h"
#include "backend/SeedData.h"

namespace backend {

class Unlocks {
public:
    Unlocks(RequestContext& context, std::string playerId)
        : m_Context(context), m_PlayerId(std::move(playerId)) {}

    int PlayerLevel() const;
    int GunLevel(std::string_view gun) const;
    // A gun or power-up: reached on the ladder or bought. A location: reached by an
    // auto-unlockable one, or bought.
    bool IsUnlocked(std::string_view name) const;
    bool IsLevelUnlocked(const LevelInfo& level) const;
    // "Standard", bought, or reached by the gun's level.
    bool OwnsOption(std::string_view gun, const GunOption& option) const;
    bool OwnsSkin(std::string_view gun, std::string_view skin) const;

    static std::string PurchaseKey(std::string_view name) { return "Unlocked_" + std::string(name); }
    static std::string GunPurchaseKey(std::string_view gun, std::string_view item) {
        return std::string(gun) + "_Unlocked_" + std::string(item);
    }

private:
    RequestContext& m_Context;
    std::string m_PlayerId;
};

}  // namespace backend
