#pragma once
// Display names, unique without regard to ASCII letter case. The first name of an account and a
// few renames after it (the economy's FreeRenames) are free. A later rename is held as pending
// until the server function "ChangeName" charges for it; until then every other player still
// sees the previous name, and renaming back to that name drops the pending change.

#include <string>
#include <string_view>

#include "backend/RequestContext.h"

namespace backend {

class DisplayNames {
public:
    DisplayNames(RequestContext& context, std::string playerId)
        : m_Context(context), m_PlayerId(std::move(playerId)) {}

    // The confirmed name; empty when the player has none yet.
    std::string Current() const;
    // Applies or holds the new name and answers the name the player now shows. ApiError
    // "InvalidParams" for a name outside the rules, "NameNotAvailable" when another player has it.
    std::string Request(std::string_view name);
    // Charges the paid change and makes the pending name the confirmed one. ScriptError when
    // nothing is pending, the name was taken meanwhile, or the GP are short.
    std::string ConfirmPaidChange();

private:
    bool IsTakenByOther(const std::string& key) const;
    void Confirm(std::string_view name);

    RequestContext& m_Context;
    std::string m_PlayerId;
};

}  // namespace backend
