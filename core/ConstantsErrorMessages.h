/*
 * Builds the error texts during static initialisation from literals, a shared contact paragraph
 * and the support address. Each nested class covers one failing action and pairs a title with a
 * message, except that Login has a suffix in place of a message and VersionCheck has a title
 * alone. The contact paragraph is joined on before a format is filled in, so a brace in it would
 * be read as part of the format.
 */
#pragma once
// Titles and texts of the error page. Texts with "{0}" / "{1}" are composite formats.

#include <string>

#include "core/Constants.h"

namespace QuarnSoftware::Dunmarch::Utility {

class Constants::ErrorMessages {
public:
    // Must stay ahead of the nested classes, whose messages copy it while they are initialised.
    // The std::string wrapper is needed because two character pointers cannot be added.
    static inline const std::string PLEASE_CONTACT_US =
        std::string("\n\nIf this problem persists please contact ") + Constants::SUPPORT_EMAIL;

    class Advertisement {
    public:
        static inline const std::string TITLE = "Error";
        static inline const std::string MESSAGE =
            "Advertisement was not completed successfully. No rewards granted.";
    };
    class BoostPowerup {
    public:
        static inline const std::string TITLE = "Error Boosting";
        static inline const std::string MESSAGE = "Error boosting powerup: {0}." + PLEASE_CONTACT_US;
    };
    class CollectAssignment {
    public:
        static inline const std::string TITLE = "Error";
        static inline const std::string MESSAGE =
            "We encountered an error providing you with the GP for this assignment. Error: {0}.\n\n" +
            PLEASE_CONTACT_US;
    };
    class GetIAP {
    public:
        static inline const std::string TITLE = "Error";
        static inline const std::string MESSAGE =
            "Error retrieving purchasable items: {0}" + PLEASE_CONTACT_US;
    };
    class Login {
    public:
        static inline const std::string TITLE = "Login Error";
        // Appended to the backend's error message.
        static inline const std::string SUFFIX =
            std::string(
                ".\r\nAn internet connection is required to play. Your stats are maintained online and "
                "scores are submitted to a global leaderboard. Check your Wi-Fi or Mobile Data is turned "
                "on and tap Retry.\r\n\n\nIf this problem persists please contact ") +
            Constants::SUPPORT_EMAIL;
    };
    // A fixed text without placeholders. It tells the player that the card was charged, so use it
    // only for a failure after payment, not for a cancelled purchase.
    class PurchaseIAP {
    public:
        static inline const std::string TITLE = "Error Purchasing";
        static inline const std::string MESSAGE =
            "Error validating your purchase. Your card <color=#ffff00>WAS CHARGED!</color>\nPlease "
            "<color=#ffff00>CONTACT US IMMEDIATELY via the in-game feedback</color> so we can provide you "
            "with "
            "the item you purchased as quickly as possible!";
    };
    class StartGame {
    public:
        static inline const std::string TITLE = "Error Starting Game";
        static inline const std::string MESSAGE = "Error: {0}" + PLEASE_CONTACT_US;
    };
    // {0} is the item and {1} the error. The full stop after {1} is part of the format, so pass
    // the error without one.
    class UnlockItem {
    public:
        static inline const std::string TITLE = "Error Unlocking Item";
        static inline const std::string MESSAGE =
            "Unable to unlock {0}. You were not charged any GP.\n\nError: {1}." + PLEASE_CONTACT_US;
    };
    // Title only; the text comes from the version check.
    class VersionCheck {
    public:
        static inline const std::string TITLE = "Version Mismatch";
    };
};

}  // namespace QuarnSoftware::Dunmarch::Utility
