/*
 * Reads a store catalog into settings, derives a public signing key from a private one, and writes
 * a copy of the seed data that names a given public key. The seed copy checks the source catalog
 * first, then copies the other files, and writes the changed catalog last. Failures come back as
 * empty or false results, with the reason logged where files are involved.
 */
#include "services/LocalStoreSetup.h"

#include <fstream>
#include <memory>
#include <system_error>

#include <openssl/evp.h>

#include "engine/base/Log.h"
#include "services/ReceiptSigner.h"

namespace services {
namespace {

using nlohmann::json;

constexpr std::size_t KEY_BYTES = 32;
constexpr const char* CATALOG_FILE = "catalog.json";

// Sets why only when it returns nullopt. Any valid JSON value is accepted, an array or a number
// too, so a caller that needs an object has to check for it.
std::optional<json> ReadJsonFile(const std::filesystem::path& file, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "it cannot be read";
        return std::nullopt;
    }
    // The false turns parse exceptions off; bad text then gives a discarded value, which is tested
    // below.
    json document = json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        why = "it is not valid JSON";
        return std::nullopt;
    }
    return document;
}

// Replaces the file whole: a half-written catalog would leave the backend without a store.
bool WriteJsonFile(const std::filesystem::path& file, const json& document) {
    // The temporary file sits next to the real one, catalog.json.tmp for catalog.json, so the
    // rename stays within one directory and can replace the old file in one step.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner scope closes the stream before the rename, since some platforms refuse to
        // rename an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << document.dump(2);
        // Output is buffered, so a write error such as a full disk may show only at the flush.
        if (!out.flush())
            return false;
    }
    std::error_code failure;
    std::filesystem::rename(temporary, file, failure);
    return !failure;
}

bool CopySeedFiles(const std::filesystem::path& seedDirectory, const std::filesystem::path& target) {
    std::error_code failure;
    std::filesystem::create_directories(target, failure);
    for (std::filesystem::directory_iterator entry(seedDirectory, failure), end; !failure && entry != end;
         entry.increment(failure)) {
        // Only regular files directly in the seed directory are taken; subdirectories are not
        // entered. The catalog is left out because WriteSeedsTrustingKey writes its own changed
        // version.
        if (entry->is_regular_file() && entry->path().filename() != CATALOG_FILE)
            std::filesystem::copy_file(entry->path(), target / entry->path().filename(),
                                       std::filesystem::copy_options::overwrite_existing, failure);
    }
    if (failure) {
        engine::Log::Error("Cannot copy the backend's seed data from " + seedDirectory.string() + " to " +
                           target.string() + ": " + failure.message());
    }
    return !failure;
}

}  // namespace

AppStoreSettings LocalStoreSetup::FromCatalogFile(const std::filesystem::path& catalogFile) {
    std::string why;
    std::optional<json> catalog = ReadJsonFile(catalogFile, why);
    if (!catalog) {
        engine::Log::Error("Store catalog " + catalogFile.string() + " is unusable (" + why +
                           "); the store sells nothing");
        return {};
    }
    return AppStoreSettings::FromCatalog(*catalog);
}

std::optional<std::string> LocalStoreSetup::PublicKeyOf(const std::string& privateKey) {
    std::optional<std::string> raw = ReceiptSigner::DecodeBase64(privateKey);
    if (!raw || raw->size() != KEY_BYTES)
        return std::nullopt;
    // Ed25519 derives the public key from the private one, so loading the 32 private bytes is
    // enough to read the public half back. The key is freed on every return path.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                     reinterpret_cast<const unsigned char*>(raw->data()), raw->size()),
        EVP_PKEY_free);
    std::string publicKey(KEY_BYTES, '\0');
    // Holds the buffer size going in and the number of bytes written coming out, hence the check
    // against KEY_BYTES afterwards.
    std::size_t length = publicKey.size();
    if (!key ||
        EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(publicKey.data()), &length) !=
            1 ||
        length != KEY_BYTES)
        return std::nullopt;
    return ReceiptSigner::Base64(publicKey);
}

bool LocalStoreSetup::WriteSeedsTrustingKey(const std::filesystem::path& seedDirectory,
                                            const std::filesystem::path& target,
                                            const std::string& publicKey) {
    std::string why;
    std::optional<json> catalog = ReadJsonFile(seedDirectory / CATALOG_FILE, why);
    // The file was read and parsed in this case, so ReadJsonFile left why empty and the log line
    // would give no reason.
    if (catalog && !catalog->is_object())
        why = "it is not a JSON object";
    if (!catalog || !catalog->is_object()) {
        engine::Log::Error("Store catalog " + (seedDirectory / CATALOG_FILE).string() + " is unusable (" +
                           why + "); the backend's seed data is not copied");
        return false;
    }
    if (!CopySeedFiles(seedDirectory, target))
        return false;
    // Indexing by name needs the object check above, as it throws on an array. A missing "Store"
    // is inserted as null and then becomes an empty object, as does a "Store" of another type; an
    // existing object keeps its other members and only PublicKey is replaced.
    json& store = (*catalog)["Store"];
    if (!store.is_object())
        store = json::object();
    store["PublicKey"] = publicKey;
    if (!WriteJsonFile(target / CATALOG_FILE, *catalog)) {
        engine::Log::Error("Cannot write the backend's store catalog to " + (target / CATALOG_FILE).string());
        return false;
    }
    return true;
}

}  // namespace services
