/*
 * Wraps OpenSSL calls behind Blob and string types. Random generation and password hashing throw
 * when the library fails, since no usable result exists; comparison, base64 decoding and signature
 * checking report failure through their return value.
 */
#include "backend/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>
#include <stdexcept>

namespace backend {

Blob Crypto::RandomBytes(std::size_t count) {
    Blob bytes(count);
    // RAND_bytes reports success with exactly 1; any other result must not hand out the buffer,
    // which still holds zeros.
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error("random generator failure");
    }
    return bytes;
}

// The result depends on password, salt and iteration count together, so checking a password needs
// the salt and count its stored hash was made with.
Blob Crypto::HashPassword(std::string_view password, const Blob& salt, int iterations) {
    Blob hash(HASH_BYTES);
    int result = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                                   static_cast<int>(salt.size()), iterations, EVP_sha256(),
                                   static_cast<int>(hash.size()), hash.data());
    if (result != 1)
        throw std::runtime_error("password hashing failure");
    return hash;
}

bool Crypto::ConstantTimeEquals(const Blob& left, const Blob& right) {
    // Two empty values count as different, so an absent hash never matches another absent one.
    // Only the contents are compared in constant time, not the lengths.
    if (left.size() != right.size() || left.empty())
        return false;
    return CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

Blob Crypto::Sha256(std::string_view data) {
    Blob digest(SHA256_DIGEST_LENGTH);
    SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest.data());
    return digest;
}

std::string Crypto::ToHex(const Blob& bytes, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0F]);
    }
    return text;
}

std::optional<Blob> Crypto::DecodeBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0)
        return std::nullopt;
    // Four characters give three bytes. "TQ==" decodes to "M" and two zero bytes; its padding of 2
    // then cuts the length from 3 to 1.
    Blob decoded(text.size() / 4 * 3);
    int length = EVP_DecodeBlock(decoded.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                 static_cast<int>(text.size()));
    if (length < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes; drop them.
    std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    decoded.resize(static_cast<std::size_t>(length) - padding);
    return decoded;
}

bool Crypto::VerifyEd25519(const Blob& publicKey, std::string_view message, const Blob& signature) {
    // Raw Ed25519 keys are 32 bytes and signatures 64, so other sizes are turned away before
    // OpenSSL is called.
    if (publicKey.size() != 32 || signature.size() != 64)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()),
        EVP_PKEY_free);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The digest argument stays null because Ed25519 does its own hashing and OpenSSL accepts no
    // separate digest for it.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // OpenSSL may answer 0 or a negative number on failure; comparing with 1 keeps an error from
    // reading as true.
    return EVP_DigestVerify(context.get(), signature.data(), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

}  // namespace backend
