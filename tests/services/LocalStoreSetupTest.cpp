// Setting up the local app store: its listings from the catalog file, the public half of its key,
// and seed data that makes a backend trust that key.
#include "services/LocalStoreSetup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "backend/Crypto.h"
#include "engine/base/Log.h"
#include "services/ReceiptSigner.h"
#include "tests/support/TempDirectory.h"

namespace services {
namespace {

using nlohmann::json;

// The game's real seed files in the source tree. Tests only read them; whatever they write goes
// into a TempDirectory.
const std::filesystem::path kGameSeeds = std::filesystem::path(DUNMARCH_SOURCE_DIR) / "assets" / "backend";

// Parsing throws on bad text and so fails the test; meant for files that are expected to be valid.
json ReadJson(const std::filesystem::path& file) {
    return json::parse(engine::testing::ReadText(file));
}

// The expected ids come from a second, plain reading of the same file, so the test follows the
// catalog when items are added. An item without a usable price would be left out of the listings
// and make the two lists differ, as would a change of order.
TEST(LocalStoreSetupTest, TheGamesCatalogFileListsEveryPricedItem) {
    AppStoreSettings settings = LocalStoreSetup::FromCatalogFile(kGameSeeds / "catalog.json");
    const json catalog = ReadJson(kGameSeeds / "catalog.json");
    std::vector<std::string> expected;
    for (const json& item : catalog["Catalog"])
        expected.push_back(item["ItemId"].get<std::string>());
    std::vector<std::string> listed;
    for (const AppStoreSettings::Listing& listing : settings.listings)
        listed.push_back(listing.id);
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(settings.packageName, catalog["Store"]["PackageName"].get<std::string>());
}

TEST(LocalStoreSetupTest, AnUnusableCatalogFileIsLoggedAndSellsNothing) {
    engine::testing::TempDirectory directory;
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        engine::LogLevel level;
        const char* logged;
    };
    // The level separates two kinds of trouble: a file that cannot be read or parsed is an Error,
    // while valid JSON with nothing to sell is a Warning. The empty file can be read, so it is
    // reported as invalid JSON and not as unreadable.
    const Case cases[] = {
        {"missing", nullptr, engine::LogLevel::Error, "is unusable (it cannot be read)"},
        {"not JSON", "{\"Catalog\": [", engine::LogLevel::Error, "is unusable (it is not valid JSON)"},
        {"empty", "", engine::LogLevel::Error, "is unusable (it is not valid JSON)"},
        {"an array", "[1, 2]", engine::LogLevel::Warning, "has no \"Catalog\" array"},
        {"items without prices", R"({"Catalog": [{"ItemId": "gold_100"}]})", engine::LogLevel::Warning,
         "left out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        const std::filesystem::path file = directory / (std::string(c.name) + ".json");
        // Skipping the write is what makes the "missing" case. Each case has its own file name, so
        // no earlier file can stand in for it.
        if (c.text)
            engine::testing::WriteText(file, c.text);
        AppStoreSettings settings = LocalStoreSetup::FromCatalogFile(file);
        EXPECT_TRUE(settings.listings.empty());
        // The capture is new in each pass, so the one line counted belongs to this file.
        EXPECT_EQ(log.CountContaining(c.level, c.logged), 1u);
    }
}

TEST(LocalStoreSetupTest, ThePublicHalfVerifiesWhatThePrivateKeySigned) {
    std::optional<ReceiptSigner::KeyPair> keys = ReceiptSigner::GenerateKeyPair();
    ASSERT_TRUE(keys);
    std::optional<std::string> publicKey = LocalStoreSetup::PublicKeyOf(keys->privateKey);
    ASSERT_TRUE(publicKey);
    // The texts themselves must match, not just the keys they stand for, so the derived key can be
    // used wherever the generated one is.
    EXPECT_EQ(*publicKey, keys->publicKey);

    const std::string receipt = R"({"orderId":"GPA.1"})";
    std::optional<std::string> signature = ReceiptSigner::Sign(keys->privateKey, receipt);
    ASSERT_TRUE(signature);
    // Key and signature are passed around as Base64 text, while VerifyEd25519 takes raw bytes. The
    // receipt goes in as the very text that was signed, since one changed space would make the
    // check fail.
    std::optional<backend::Blob> rawKey = backend::Crypto::DecodeBase64(*publicKey);
    std::optional<backend::Blob> rawSignature = backend::Crypto::DecodeBase64(*signature);
    ASSERT_TRUE(rawKey && rawSignature);
    EXPECT_TRUE(backend::Crypto::VerifyEd25519(*rawKey, receipt, *rawSignature));
}

TEST(LocalStoreSetupTest, TextsThatAreNoPrivateKeyHaveNoPublicHalf) {
    // Ed25519 private keys are 32 bytes long, so 31 and 33 are the nearest wrong lengths on either
    // side. Both texts are valid Base64 and can fail on their length alone.
    const std::string shortKey = ReceiptSigner::Base64(std::string(31, 'k'));
    const std::string longKey = ReceiptSigner::Base64(std::string(33, 'k'));
    for (const std::string& text : {std::string(), std::string("not base64!"), shortKey, longKey}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(LocalStoreSetup::PublicKeyOf(text));
    }
}

TEST(LocalStoreSetupTest, TheSeedCopyTrustsTheKeyAndKeepsEverythingElse) {
    engine::testing::TempDirectory directory;
    // Not created here: the first call has to make the directory, and the second has to cope with
    // finding it full.
    const std::filesystem::path target = directory / "seeds";
    ASSERT_TRUE(LocalStoreSetup::WriteSeedsTrustingKey(kGameSeeds, target, "NEWKEY"));
    // Run twice: a second start replaces the copy.
    ASSERT_TRUE(LocalStoreSetup::WriteSeedsTrustingKey(kGameSeeds, target, "OTHERKEY"));

    // Walks the originals rather than a fixed list, so a seed file added later is checked as well.
    for (const auto& entry : std::filesystem::directory_iterator(kGameSeeds)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::filesystem::path copy = target / entry.path().filename();
        ASSERT_TRUE(std::filesystem::exists(copy));
        // Both sides are compared as parsed JSON, so spacing and the order of members may differ.
        json original = ReadJson(entry.path());
        json copied = ReadJson(copy);
        if (entry.path().filename() == "catalog.json") {
            EXPECT_EQ(copied["Store"]["PublicKey"], "OTHERKEY");
            EXPECT_NE(original["Store"]["PublicKey"], "OTHERKEY") << "the game's own file is untouched";
            // Changes the parsed value in memory only. With the key made equal, the comparison of
            // the whole document shows that nothing else in the catalog was altered.
            original["Store"]["PublicKey"] = "OTHERKEY";
        }
        EXPECT_EQ(copied, original);
    }
}

TEST(LocalStoreSetupTest, SeedsWithoutAUsableCatalogAreNotCopied) {
    engine::testing::TempDirectory directory;
    struct Case {
        const char* name;
        const char* catalog;  // nullptr: none
    };
    // "[]" is valid JSON, yet it has no "Store" member that could take the key, so it is refused
    // like broken text.
    const Case cases[] = {{"no catalog", nullptr}, {"not JSON", "{"}, {"not an object", "[]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        const std::filesystem::path seeds = directory / c.name;
        std::filesystem::create_directories(seeds);
        // A usable neighbour is present, so the missing target below shows that no file at all was
        // copied, not just that the catalog was left out.
        engine::testing::WriteText(seeds / "title.json", "{}");
        if (c.catalog)
            engine::testing::WriteText(seeds / "catalog.json", c.catalog);
        const std::filesystem::path target = directory / (std::string(c.name) + " copy");
        EXPECT_FALSE(LocalStoreSetup::WriteSeedsTrustingKey(seeds, target, "KEY"));
        // A refusal must leave no directory behind, or a half-filled copy could be taken for
        // usable seed data.
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "the backend's seed data is not copied"), 1u);
    }
}

}  // namespace
}  // namespace services
