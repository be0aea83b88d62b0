// Custom numeric patterns ("0.##", "#,##0", "00", "0.0 %"). Two passes over the pattern: the first
// measures it (placeholders, grouping, scaling), the second writes digits into the placeholders and
// copies everything else.

#include <algorithm>

#include "engine/base/NumberFormat.h"

namespace engine {
namespace {

struct PatternShape {
    int integerPlaceholders = 0;
    int firstIntegerZero = -1;  // index of the first '0' among the integer placeholders
    int fractionPlaceholders = 0;
    int fractionZeros = 0;  // fraction placeholders up to and including the last '0'
    bool grouping = false;
    int power = 0;  // the value is multiplied by 10^power
    bool unsupported = false;
};

// A quoted literal ('...' or "..."), an escaped character (\x) or a single pattern character.
struct Token {
    std::size_t next;       // index just past the token
    bool literal;           // copied as text, never a placeholder
    std::string_view text;  // the literal's text
};

Token ReadToken(std::string_view pattern, std::size_t i) {
    const char c = pattern[i];
    if (c == '\\') {
        const std::size_t next = std::min(i + 2, pattern.size());
        return {next, true, pattern.substr(i + 1, next - i - 1)};
    }
    if (c == '\'' || c == '"') {
        // An unterminated quote runs to the end of the pattern.
        const std::size_t close = std::min(pattern.find(c, i + 1), pattern.size());
        return {std::min(close + 1, pattern.size()), true, pattern.substr(i + 1, close - i - 1)};
    }
    return {i + 1, false, pattern.substr(i, 1)};
}

bool IsExponent(std::string_view pattern, std::size_t i) {
    if (pattern[i] != 'E' && pattern[i] != 'e')
        return false;
    std::size_t next = i + 1;
    if (next < pattern.size() && (pattern[next] == '+' || pattern[next] == '-'))
        ++next;
    return next < pattern.size() && pattern[next] == '0';
}

// Commas right after the last integer placeholder scale by 1000 each when the point (or the end)
// follows; a comma anywhere else between placeholders turns grouping on.
struct CommaTracker {
    int position = -1;  // placeholder count at the last run of commas
    int run = 0;

    void Add(int placeholders, PatternShape& shape) {
        if (position == placeholders) {
            ++run;
            return;
        }
        if (position >= 0)
            shape.grouping = true;
        position = placeholders;
        run = 1;
    }
    void Finish(int placeholdersBeforePoint, PatternShape& shape) const {
        if (position < 0)
            return;
        if (position == placeholdersBeforePoint)
            shape.power -= 3 * run;
        else
            shape.grouping = true;
    }
};

PatternShape Measure(std::string_view pattern) {
    PatternShape shape;
    CommaTracker commas;
    bool pastPoint = false;
    for (std::size_t i = 0; i < pattern.size();) {
        const Token token = ReadToken(pattern, i);
        i = token.next;
        if (token.literal)
            continue;
        const char c = token.text[0];
        if (c == ';' || IsExponent(pattern, i - 1))
            shape.unsupported = true;
        if (c == '0' || c == '#') {
            if (pastPoint) {
                ++shape.fractionPlaceholders;
                if (c == '0')
                    shape.fractionZeros = shape.fractionPlaceholders;
            } else {
                if (c == '0' && shape.firstIntegerZero < 0)
                    shape.firstIntegerZero = shape.integerPlaceholders;
                ++shape.integerPlaceholders;
            }
        } else if (c == '.') {
            pastPoint = true;
        } else if (c == ',' && !pastPoint && shape.integerPlaceholders > 0) {
            commas.Add(shape.integerPlaceholders, shape);
        } else if (c == '%') {
            shape.power += 2;
        }
    }
    commas.Finish(shape.integerPlaceholders, shape);
    return shape;
}

// Writes the pattern with the digits of an already rounded number.
class PatternWriter {
public:
    PatternWriter(const PatternShape& shape, std::string integer, std::string fraction)
        : m_Shape(shape), m_Integer(std::move(integer)), m_Fraction(std::move(fraction)) {}

    std::string Write(std::string_view pattern, bool negative) {
        std::string out = negative ? "-" : "";
        bool pastPoint = false;
        for (std::size_t i = 0; i < pattern.size();) {
            const Token token = ReadToken(pattern, i);
            const char c = pattern[i];
            if (token.literal) {
                out.append(token.text);
            } else if (c == '0' || c == '#') {
                pastPoint ? WriteFractionDigit(out) : WriteIntegerDigits(out);
            } else if (c == '.') {
                if (!pastPoint && !m_Fraction.empty())
                    out += '.';
                pastPoint = true;
            } else if (c != ',') {
                out += c;
            }
            i = token.next;
        }
        return out;
    }

private:
    // The first integer placeholder also takes the digits that have no placeholder of their own.
    void WriteIntegerDigits(std::string& out) {
        const int length = int(m_Integer.size());
        const int offset = length - m_Shape.integerPlaceholders;
        int last = m_IntegerPlaceholder + offset;
        int first = m_IntegerPlaceholder == 0 ? 0 : last;
        ++m_IntegerPlaceholder;
        for (int index = std::max(first, 0); index <= last && index < length; ++index) {
            out += m_Integer[std::size_t(index)];
            const int remaining = length - 1 - index;
            if (m_Shape.grouping && remaining > 0 && remaining % 3 == 0)
                out += ',';
        }
    }

    void WriteFractionDigit(std::string& out) {
        if (m_FractionPlaceholder < int(m_Fraction.size()))
            out += m_Fraction[std::size_t(m_FractionPlaceholder)];
        ++m_FractionPlaceholder;
    }

    const PatternShape& m_Shape;
    std::string m_Integer;
    std::string m_Fraction;
    int m_IntegerPlaceholder = 0;
    int m_FractionPlaceholder = 0;
};

}  // namespace

std::optional<std::string> FormatCustomNumber(DecimalNumber number, NumberKind kind,
                                              std::string_view pattern) {
    const PatternShape shape = Measure(pattern);
    if (shape.unsupported)
        return std::nullopt;
    number.Shift(shape.power);
    number.RoundToDecimals(shape.fractionPlaceholders);
    if (number.IsZero() && kind == NumberKind::Integer)
        number.negative = false;

    std::string integer = number.IntegerDigits();
    const int minimumInteger =
        shape.firstIntegerZero < 0 ? 0 : shape.integerPlaceholders - shape.firstIntegerZero;
    if (int(integer.size()) < minimumInteger)
        integer.insert(0, std::size_t(minimumInteger) - integer.size(), '0');
    std::string fraction = number.FractionDigits(shape.fractionPlaceholders);
    while (int(fraction.size()) > shape.fractionZeros && fraction.back() == '0')
        fraction.pop_back();

    PatternWriter writer(shape, std::move(integer), std::move(fraction));
    return writer.Write(pattern, number.negative);
}

}  // namespace engine
