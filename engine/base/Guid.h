#pragma once
// Random (version 4) GUIDs as lower-case "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" text, y being one of
// 8, 9, a, b. The bytes come from OpenSSL's RAND_bytes; should it fail, the failure is logged and
// std::random_device is used instead.

#include <string>
#include <string_view>

namespace engine {

std::string NewGuid();

// True for the 36-character hyphenated form with hex digits of either case (any version).
bool IsGuid(std::string_view text);

}  // namespace engine
