#pragma once
// The mail-address syntax check of the account page: the standard address form local@domain.
//   local   dot-atom (atext runs joined by single dots) or a quoted string ("a b"@x, with \ escapes)
//   domain  dot-atom, or a literal in brackets ([192.0.2.1])
// atext is ASCII letters, digits and !#$%&'*+-/=?^_`{|}~, plus any non-ASCII character. No display
// name, comment or white space outside a quoted string is taken.

#include <string_view>

namespace QuarnSoftware::Dunmarch::Social::Playfab {

class MailAddress {
public:
    static bool IsValid(std::string_view address);
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
