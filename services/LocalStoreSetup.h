#pragma once
// Setting up the local app store stand-in (AppStoreProvider): what it sells, read from the backend's
// catalog file, and the trust between its signing key and a backend embedded in the game.
//
// The backend accepts a receipt only when it is signed by the key whose public half its seed data
// names (catalog.json, Store.PublicKey). A game that embeds its backend signs with its own key, so it
// gives that backend a copy of the seed data naming the public half of that key.

#include <filesystem>
#include <optional>
#include <string>

#include "services/AppStoreProvider.h"

namespace services {

class LocalStoreSetup {
public:
    // The listings and package name of a catalog file (AppStoreSettings::FromCatalog). A file that
    // cannot be read or is not JSON is logged as an error and gives settings that sell nothing.
    static AppStoreSettings FromCatalogFile(const std::filesystem::path& catalogFile);

    // The public half of a private key in ReceiptSigner's form (base64 of the raw 32 bytes); nullopt
    // when the text is not such a key.
    static std::optional<std::string> PublicKeyOf(const std::string& privateKey);

    // Makes target a copy of the files of seedDirectory whose catalog.json names publicKey as the
    // store's key (other files are copied as they are, files already in target replaced). False, with
    // an error logged, when the seed directory has no readable catalog or target cannot be written.
    static bool WriteSeedsTrustingKey(const std::filesystem::path& seedDirectory,
                                      const std::filesystem::path& target, const std::string& publicKey);
};

}  // namespace services
