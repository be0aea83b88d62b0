#pragma once
// Ed25519 signatures of store receipts (OpenSSL), with keys as base64 of their raw 32 bytes.

#include <optional>
#include <string>
#include <string_view>

namespace services {

class ReceiptSigner {
public:
    struct KeyPair {
        std::string privateKey;  // base64 of the raw 32-byte key
        std::string publicKey;   // base64 of the raw 32-byte key
    };

    // nullopt when the generator fails.
    static std::optional<KeyPair> GenerateKeyPair();
    // Base64 of the 64-byte signature; nullopt when the key is not base64 of 32 bytes.
    static std::optional<std::string> Sign(const std::string& privateKeyBase64, std::string_view message);
    static std::string Base64(std::string_view bytes);
    // nullopt when the text is not standard base64 with padding.
    static std::optional<std::string> DecodeBase64(std::string_view text);
};

}  // namespace services
