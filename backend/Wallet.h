#pragma once
// Virtual-currency balances: "GP" (gold pieces), "CT" (challenge tokens, recharging over time up
// to a cap), "VT" (videos that may still earn a challenge token today) and "FV" (free videos left
// today). VT and FV are set back to their daily values on the first use of each UTC day; CT
// recharges lazily whenever the balance is read.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "backend/RequestContext.h"

namespace backend {

class Wallet {
public:
    Wallet(RequestContext& context, std::string playerId)
        : m_Context(context), m_PlayerId(std::move(playerId)) {}

    // The starting balances of a new account.
    void Open();
    std::int64_t Balance(std::string_view code);
    std::int64_t Add(std::string_view code, std::int64_t amount);
    // Takes the amount or throws ScriptError(refusal) when the balance is short.
    std::int64_t Charge(std::string_view code, std::int64_t amount, const std::string& refusal);

    // {"GP": n, "CT": n, "VT": n}: the balances the client library knows as virtual currencies.
    nlohmann::json Balances();
    // {"CT": {"RechargeTime", "SecondsToRecharge", "RechargeMax"}}. A full CT balance answers the
    // instant a token spent now would come back.
    nlohmann::json RechargeTimes();
    // {"CT", "VT", "GP", "FV"}: the balances that a rewarded video may change.
    nlohmann::json VideoBalances();

private:
    void RefreshDaily();
    void RechargeChallengeTokens();
    std::int64_t Stored(std::string_view code);
    void Store(std::string_view code, std::int64_t balance);

    RequestContext& m_Context;
    std::string m_PlayerId;
    bool m_Refreshed = false;
};

}  // namespace backend
