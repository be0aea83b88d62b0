// ISO 8601 text of DateTime: the reader of the extended forms listed in DateTime.h and the writer.

#include <cstdio>

#include "engine/base/DateTime.h"
#include "engine/base/Text.h"

namespace engine {
namespace {

// A cursor that only moves forward. Accept consumes a character only on a match, but Digits may
// have consumed some digits when it fails, so the callers give up then and do not try another
// form.
class Reader {
public:
    explicit Reader(std::string_view text) : m_Text(text) {}

    bool AtEnd() const { return m_Position == m_Text.size(); }
    // The '\0' at the end fails every digit test and matches none of the characters the callers
    // pass, so they need no bounds checks. Accept must not be given '\0', as it would step past
    // the end.
    char Peek() const { return AtEnd() ? '\0' : m_Text[m_Position]; }

    bool Accept(char c) {
        if (Peek() != c)
            return false;
        ++m_Position;
        return true;
    }

    // Exactly `count` decimal digits.
    bool Digits(int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = Peek();
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
            ++m_Position;
        }
        return true;
    }

    // One or more digits; only the first three count (milliseconds), the rest are cut.
    bool Fraction(int& milliseconds) {
        milliseconds = 0;
        int count = 0;
        for (char c = Peek(); c >= '0' && c <= '9'; c = Peek()) {
            // Later digits are still consumed, so "1234567" leaves 123 and the cursor stands after
            // the 7.
            if (count < 3)
                milliseconds = milliseconds * 10 + (c - '0');
            ++count;
            ++m_Position;
        }
        // Scales short fractions up to milliseconds: "5" becomes 500.
        for (int i = count; i < 3; ++i)
            milliseconds *= 10;
        return count > 0;
    }

private:
    // A view only: the text must outlive the reader.
    std::string_view m_Text;
    std::size_t m_Position = 0;
};

bool ReadDate(Reader& reader, CalendarTime& c) {
    return reader.Digits(4, c.year) && reader.Accept('-') && reader.Digits(2, c.month) &&
           reader.Accept('-') && reader.Digits(2, c.day);
}

bool ReadTime(Reader& reader, CalendarTime& c) {
    if (!reader.Digits(2, c.hour) || !reader.Accept(':') || !reader.Digits(2, c.minute))
        return false;
    // Seconds may be left out, but a second colon makes them required.
    if (!reader.Accept(':'))
        return true;
    if (!reader.Digits(2, c.second))
        return false;
    if (reader.Accept('.') || reader.Accept(','))
        return reader.Fraction(c.millisecond);
    return true;
}

// Z, +hh:mm, +hhmm or +hh; nothing at all reads as UTC.
bool ReadOffset(Reader& reader, int& offsetMinutes) {
    offsetMinutes = 0;
    if (reader.AtEnd() || reader.Accept('Z') || reader.Accept('z'))
        return true;
    // The sign has to be read before Accept moves past it.
    const bool negative = reader.Peek() == '-';
    if (!reader.Accept('+') && !reader.Accept('-'))
        return false;
    int hours = 0;
    int minutes = 0;
    if (!reader.Digits(2, hours))
        return false;
    // A colon demands minutes; without one, either the text ends after the hours or exactly two
    // more digits follow.
    if (reader.Accept(':')) {
        if (!reader.Digits(2, minutes))
            return false;
    } else if (!reader.AtEnd() && !reader.Digits(2, minutes)) {
        return false;
    }
    // The range test below would not catch this: "+01:75" adds up to 135 minutes, which is in
    // range.
    if (minutes > 59)
        return false;
    offsetMinutes = (negative ? -1 : 1) * (hours * 60 + minutes);
    return offsetMinutes >= -kMaxOffsetMinutes && offsetMinutes <= kMaxOffsetMinutes;
}

}  // namespace

std::optional<DateTime> ParseIso8601(std::string_view text) {
    Reader reader(TrimAscii(text));
    CalendarTime calendar;
    if (!ReadDate(reader, calendar))
        return std::nullopt;
    int offsetMinutes = 0;
    // With a date alone, the defaults of CalendarTime give midnight and the offset stays 0.
    if (!reader.AtEnd()) {
        if (!reader.Accept('T') && !reader.Accept('t') && !reader.Accept(' '))
            return std::nullopt;
        if (!ReadTime(reader, calendar) || !ReadOffset(reader, offsetMinutes))
            return std::nullopt;
    }
    // Anything left over, such as a third offset digit pair, makes the whole text invalid.
    if (!reader.AtEnd())
        return std::nullopt;
    // The reader has checked only the shape; FromCalendar refuses values such as month 13 or hour
    // 24.
    return DateTime::FromCalendar(calendar, offsetMinutes);
}

std::string ToIso8601(const DateTime& time) {
    // offsetMinutes is a public field and may hold any number. Clamping it once, up front, makes
    // the printed clock time and the printed offset agree.
    const int offset = time.WithOffset(time.offsetMinutes).offsetMinutes;
    const CalendarTime c = time.CalendarAt(offset);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second, c.millisecond);
    std::string text(buffer);
    if (offset == 0)
        return text + "Z";
    // Splitting the magnitude keeps the sign out of both parts: -330 gives 5 and 30, printed as
    // "-05:30".
    const int magnitude = offset < 0 ? -offset : offset;
    std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offset < 0 ? '-' : '+', magnitude / 60,
                  magnitude % 60);
    return text + buffer;
}

}  // namespace engine
