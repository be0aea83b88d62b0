#pragma once
// The server's cryptography, all through OpenSSL: random identifiers, password hashing,
// constant-time comparison, digests and store-receipt signatures.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "backend/Database.h"

namespace backend {

class Crypto {
public:
    // Iterations of PBKDF2-HMAC-SHA256 for new password hashes; stored per account so that the
    // count can grow without invalidating older hashes.
    static constexpr int PASSWORD_ITERATIONS = 120'000;
    static constexpr std::size_t SALT_BYTES = 16;
    static constexpr std::size_t HASH_BYTES = 32;

    // Cryptographically random bytes (RAND_bytes). Throws std::runtime_error when the generator
    // fails, which the server answers as an internal error.
    static Blob RandomBytes(std::size_t count);
    static std::string RandomHex(std::size_t byteCount) { return ToHex(RandomBytes(byteCount)); }

    static Blob HashPassword(std::string_view password, const Blob& salt, int iterations);
    static bool ConstantTimeEquals(const Blob& left, const Blob& right);
    static Blob Sha256(std::string_view data);

    static std::string ToHex(const Blob& bytes, bool upperCase = false);
    // Standard base64 with padding; nullopt when the text is not base64.
    static std::optional<Blob> DecodeBase64(std::string_view text);

    // Ed25519 over the message with a raw 32-byte public key.
    static bool VerifyEd25519(const Blob& publicKey, std::string_view message, const Blob& signature);
};

}  // namespace backend
