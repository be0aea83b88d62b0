#pragma once
// Older builds kept the e-mail account's password in the preferences as the base64 text of its UTF-8
// bytes. This reads such a value back; the caller moves it into the secure storage.

#include <optional>
#include <string>
#include <string_view>

namespace QuarnSoftware::Dunmarch::Social::Playfab {

class LegacyPassword {
public:
    // The password, or nullopt when the text is not standard base64 (padding optional, ASCII white
    // space ignored). Bytes that are not UTF-8 become U+FFFD.
    static std::optional<std::string> Decode(std::string_view base64);
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
