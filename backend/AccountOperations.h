#pragma once
// Logins and account changes: LoginWithCustomID, LoginWithEmailAddress, AddUsernamePassword,
// AddOrUpdateContactEmail, UnlinkFacebookAccount and UpdateUserTitleDisplayName.

#include "backend/Operations.h"

namespace backend {

class AccountOperations {
public:
    static void Register(OperationTable& table);
};

}  // namespace backend
