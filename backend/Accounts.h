#pragma once
// Player accounts: creation by custom id, e-mail logins with salted PBKDF2 password hashes, the
// contact address and login times. Display names are DisplayNames' concern.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/Database.h"
#include "backend/RequestContext.h"

namespace backend {

struct PasswordHash {
    Blob salt;
    Blob hash;
    int iterations = 0;
};

struct EmailLogin {
    std::string playerId;
    PasswordHash password;
};

class Accounts {
public:
    explicit Accounts(RequestContext& context) : m_Context(context) {}

    bool Exists(std::string_view playerId) const;
    std::optional<std::string> FindByCustomId(std::string_view customId) const;
    // A new account with its starting balances; the custom id may be empty (e-mail only).
    std::string Create(std::string_view customId);
    std::optional<EmailLogin> FindEmailLogin(std::string_view email) const;
    // Refuses what AttachEmailLogin would refuse, without writing.
    void CheckEmailLoginAllowed(const std::string& playerId, std::string_view email) const;
    // Adds a recoverable login to an account. Refuses an account that already has one and an
    // address that another account uses. The first success grants the linking reward.
    void AttachEmailLogin(const std::string& playerId, std::string_view email, const PasswordHash& password,
                          std::string_view username);
    void SetContactEmail(const std::string& playerId, std::string_view email);
    void RecordLogin(const std::string& playerId);

    static PasswordHash HashNewPassword(std::string_view password);
    static bool Matches(const PasswordHash& stored, std::string_view password);

private:
    std::string NewPlayerId() const;

    RequestContext& m_Context;
};

}  // namespace backend
