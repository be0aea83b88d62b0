/*
 * Checks the syntax of a mail address without looking anything up. IsValid splits the text at its
 * last '@', then accepts either of two forms for each side, and both sides must pass.
 */
#include "online/MailAddress.h"

#include <cstring>

namespace QuarnSoftware::Dunmarch::Social::Playfab {

namespace {

bool IsAtext(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Each byte of a multi-byte UTF-8 character is at least 0x80, so non-ASCII letters pass
    // without being decoded.
    if (u >= 0x80)
        return true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // strchr also finds the terminating zero of its list, so a zero byte has to be excluded first.
    return c != '\0' && std::strchr("!#$%&'*+-/=?^_`{|}~", c) != nullptr;
}

// atext runs joined by single dots, neither starting nor ending with one.
bool IsDotAtom(std::string_view text) {
    if (text.empty() || text.front() == '.' || text.back() == '.')
        return false;
    char previous = '\0';
    for (char c : text) {
        // A dot is refused only after another dot, so "a.b" passes and "a..b" fails at the second
        // one; other characters must be atext.
        if (c == '.' ? previous == '.' : !IsAtext(c))
            return false;
        previous = c;
    }
    return true;
}

// Printable ASCII but '"' and '\', space, or non-ASCII; '\' escapes the next printable character.
bool IsQuotedString(std::string_view text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return false;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (text[i] == '\\') {
            // Steps onto the escaped character, which must lie before the closing quote. In "a\"
            // the backslash would escape that quote, so the text is refused.
            if (++i + 1 >= text.size() || static_cast<unsigned char>(text[i]) < 0x20)
                return false;
        } else if (text[i] == '"' || (u < 0x20 && u != '\t') || u == 0x7F) {
            return false;
        }
    }
    return true;
}

// Checks the brackets and the characters between them, not whether they form an IP address.
bool IsDomainLiteral(std::string_view text) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        return false;
    for (char c : text.substr(1, text.size() - 2)) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '[' || c == ']' || c == '\\' || u <= 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

}  // namespace

bool MailAddress::IsValid(std::string_view address) {
    // The last "@" outside a quoted local part separates the domain.
    std::size_t at = address.rfind('@');
    // Refuses a text without '@' and one with an empty side, such as "@x" or "x@".
    if (at == std::string_view::npos || at == 0 || at + 1 == address.size())
        return false;
    std::string_view local = address.substr(0, at);
    std::string_view domain = address.substr(at + 1);
    bool localOk = IsDotAtom(local) || IsQuotedString(local);
    bool domainOk = IsDotAtom(domain) || IsDomainLiteral(domain);
    return localOk && domainOk;
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
