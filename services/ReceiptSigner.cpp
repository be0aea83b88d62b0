/*
 * Creates Ed25519 key pairs and signs messages, moving keys and signatures in and out as base64
 * text. Sign decodes the private key, loads it into OpenSSL and encodes the raw signature;
 * GenerateKeyPair produces keys in the form Sign takes. Nothing is kept between calls, and each
 * OpenSSL object is freed by its owning pointer.
 */
#include "services/ReceiptSigner.h"

#include <memory>

#include <openssl/evp.h>

namespace services {
namespace {

constexpr std::size_t KEY_BYTES = 32;
constexpr std::size_t SIGNATURE_BYTES = 64;

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// OpenSSL's getters for the private and the public half share one signature, so the caller passes
// the one it wants. An empty result means failure, as a real key has 32 bytes.
std::string RawKey(EVP_PKEY* key, int (*get)(const EVP_PKEY*, unsigned char*, size_t*)) {
    std::string raw(KEY_BYTES, '\0');
    std::size_t length = raw.size();
    if (get(key, reinterpret_cast<unsigned char*>(raw.data()), &length) != 1 || length != KEY_BYTES)
        return {};
    return raw;
}

}  // namespace

std::string ReceiptSigner::Base64(std::string_view bytes) {
    // Every started group of 3 bytes becomes 4 characters, and EVP_EncodeBlock also writes a
    // closing zero byte, which the resize drops. For a 32-byte key that is 4 * 11 + 1 = 45, cut to
    // 44.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::optional<std::string> ReceiptSigner::DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    // Room for the full decoded blocks, padding included: 44 characters need 33 bytes, of which a
    // 32-byte key keeps 32.
    std::string bytes(text.size() / 4 * 3, '\0');
    int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    std::size_t padding = 0;
    // At most two '=' can end a base64 text. "QQ==" decodes to 3 bytes, less 2 of padding, which
    // leaves the single byte "A".
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '=' && padding < 2; --i)
        ++padding;
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

std::optional<ReceiptSigner::KeyPair> ReceiptSigner::GenerateKeyPair() {
    EVP_PKEY* generated = nullptr;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
        EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), EVP_PKEY_CTX_free);
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 ||
        EVP_PKEY_keygen(context.get(), &generated) != 1)
        return std::nullopt;
    // Takes ownership of the key that keygen allocated, so the returns below cannot leak it.
    KeyPtr key(generated, EVP_PKEY_free);
    std::string privateKey = RawKey(key.get(), EVP_PKEY_get_raw_private_key);
    std::string publicKey = RawKey(key.get(), EVP_PKEY_get_raw_public_key);
    if (privateKey.empty() || publicKey.empty())
        return std::nullopt;
    return KeyPair{Base64(privateKey), Base64(publicKey)};
}

std::optional<std::string> ReceiptSigner::Sign(const std::string& privateKeyBase64,
                                               std::string_view message) {
    std::optional<std::string> raw = DecodeBase64(privateKeyBase64);
    if (!raw || raw->size() != KEY_BYTES)
        return std::nullopt;
    KeyPtr key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                            reinterpret_cast<const unsigned char*>(raw->data()), raw->size()),
               EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Ed25519 hashes the message itself, so the digest argument has to stay null.
    if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return std::nullopt;
    std::string signature(SIGNATURE_BYTES, '\0');
    std::size_t length = signature.size();
    // Signs in one call because Ed25519 does not work with the piecewise update functions. The
    // same key and message give the same signature each time.
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1)
        return std::nullopt;
    signature.resize(length);
    return Base64(signature);
}

}  // namespace services
