/*
 * Expands composite patterns into text and formats single numbers. FormatList hands the pattern
 * and arguments to a CompositeFormatter, which scans once from left to right, copies literal text
 * and takes each braced piece through parsing, rendering and padding. A stage that fails answers
 * an empty optional, and the raw placeholder is then copied to the output with a log entry.
 * Numbers go through TryFormatNumber, which the single-value functions reach by way of FormatOne.
 */
#include "engine/base/Format.h"

#include <charconv>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/base/Utf16.h"

namespace engine {
namespace {

constexpr int kMaxIndex = 999999;
constexpr int kMaxWidth = 9999;

// `format` is a view into the pattern, so a Placeholder must not outlive the pattern text.
struct Placeholder {
    int index = 0;
    int alignment = 0;
    std::string_view format;
};

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

void LogFault(std::string_view what, std::string_view pattern) {
    Log::Error("Format: " + std::string(what) + " in " + Quoted(pattern));
}

void SkipSpaces(std::string_view text, std::size_t& i) {
    while (i < text.size() && text[i] == ' ')
        ++i;
}

// Accepts a leading minus but no plus sign or spaces, as std::from_chars does. `i` moves only on
// success; `value` may already be overwritten when the limit check fails.
bool ReadNumber(std::string_view text, std::size_t& i, int limit, int& value) {
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (result.ec != std::errc() || value > limit || value < -limit)
        return false;
    i = std::size_t(result.ptr - text.data());
    return true;
}

// `body` is the text between the braces.
std::optional<Placeholder> ParsePlaceholder(std::string_view body) {
    Placeholder placeholder;
    std::size_t i = 0;
    // Requiring a digit first rules out "{-1}", which ReadNumber would accept; Expand relies on
    // the index not being negative when it casts it to size_t.
    if (body.empty() || body[0] < '0' || body[0] > '9')
        return std::nullopt;
    if (!ReadNumber(body, i, kMaxIndex, placeholder.index))
        return std::nullopt;
    SkipSpaces(body, i);
    if (i < body.size() && body[i] == ',') {
        ++i;
        SkipSpaces(body, i);
        if (!ReadNumber(body, i, kMaxWidth, placeholder.alignment))
            return std::nullopt;
        SkipSpaces(body, i);
    }
    if (i < body.size() && body[i] == ':') {
        // Everything after the first colon belongs to the format, spaces included. "0,-5:N0" gives
        // index 0, alignment -5 and format "N0".
        placeholder.format = body.substr(i + 1);
        i = body.size();
    }
    if (i != body.size())
        return std::nullopt;
    return placeholder;
}

std::optional<std::string> Render(const FormatArg::Value& value, std::string_view format) {
    return std::visit(
        [format](const auto& v) -> std::optional<std::string> {
            using T = std::decay_t<decltype(v)>;
            // The null test on const char* matters because building a std::string from a null
            // pointer is undefined.
            if constexpr (std::is_same_v<T, bool>)
                return std::string(v ? "True" : "False");
            else if constexpr (std::is_same_v<T, const char*>)
                return std::string(v ? v : "");
            else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>)
                return std::string(v);
            else if constexpr (std::is_same_v<T, int>)
                return TryFormatNumber(std::int64_t(v), format);
            else
                return TryFormatNumber(v, format);
        },
        value);
}

// Pads but never truncates: "ab" with alignment 5 gets three spaces in front, with -5 three
// behind, and with 1 none.
void AppendAligned(std::string& out, const std::string& text, int alignment) {
    const std::size_t width = std::size_t(alignment < 0 ? -alignment : alignment);
    const std::size_t length = Utf16Length(text);
    const std::size_t padding = length < width ? width - length : 0;
    if (alignment > 0)
        out.append(padding, ' ');
    out += text;
    if (alignment < 0)
        out.append(padding, ' ');
}

class CompositeFormatter {
public:
    CompositeFormatter(std::string_view pattern, std::span<const FormatArg> args)
        : m_Pattern(pattern), m_Args(args) {}

    std::string Run() {
        m_Out.reserve(m_Pattern.size() + 16);
        for (std::size_t i = 0; i < m_Pattern.size();) {
            const char c = m_Pattern[i];
            const bool doubled = i + 1 < m_Pattern.size() && m_Pattern[i + 1] == c;
            // Escapes are tested before placeholders. In "{{{0}}}" the first two braces give "{",
            // "{0}" is expanded, and the last two give "}".
            if ((c == '{' || c == '}') && doubled) {
                m_Out += c;
                i += 2;
            } else if (c == '{') {
                i = AppendPlaceholder(i);
            } else {
                if (c == '}')
                    LogFault("unmatched '}' at " + std::to_string(i), m_Pattern);
                m_Out += c;
                ++i;
            }
        }
        // Moves the member out, so a formatter is good for one Run.
        return std::move(m_Out);
    }

private:
    // Answers the index just past the placeholder that opens at `open`.
    std::size_t AppendPlaceholder(std::size_t open) {
        // Stopping at either brace lets the scan recover: in "{0 {1}" the text "{0 " is kept as it
        // is and scanning resumes at the second brace, so "{1}" is still expanded.
        const std::size_t close = m_Pattern.find_first_of("{}", open + 1);
        if (close == std::string_view::npos || m_Pattern[close] == '{') {
            const std::size_t end = close == std::string_view::npos ? m_Pattern.size() : close;
            LogFault("unterminated placeholder at " + std::to_string(open), m_Pattern);
            m_Out.append(m_Pattern.substr(open, end - open));
            return end;
        }
        // Keeps both braces so that a failed placeholder can be copied unchanged; Expand strips
        // them before parsing.
        const std::string_view raw = m_Pattern.substr(open, close - open + 1);
        if (auto text = Expand(raw)) {
            m_Out += *text;
        } else {
            m_Out.append(raw);
        }
        return close + 1;
    }

    std::optional<std::string> Expand(std::string_view raw) const {
        const auto placeholder = ParsePlaceholder(raw.substr(1, raw.size() - 2));
        if (!placeholder) {
            LogFault("malformed placeholder " + Quoted(raw), m_Pattern);
            return std::nullopt;
        }
        // The index counts from zero, so with two arguments "{2}" is already out of range.
        if (std::size_t(placeholder->index) >= m_Args.size()) {
            LogFault("placeholder " + Quoted(raw) + " has no argument (" + std::to_string(m_Args.size()) +
                         " given)",
                     m_Pattern);
            return std::nullopt;
        }
        const auto text = Render(m_Args[std::size_t(placeholder->index)].Get(), placeholder->format);
        if (!text) {
            LogFault("format " + Quoted(placeholder->format) + " does not apply to argument " +
                         std::to_string(placeholder->index),
                     m_Pattern);
            return std::nullopt;
        }
        std::string aligned;
        AppendAligned(aligned, *text, placeholder->alignment);
        return aligned;
    }

    // Pattern and arguments are borrowed, so both must stay alive until Run returns.
    std::string_view m_Pattern;
    std::span<const FormatArg> m_Args;
    std::string m_Out;
};

std::string FormatOne(const NumberValue& value, std::string_view format) {
    if (auto text = TryFormatNumber(value, format))
        return *text;
    // The empty format asks for the default rendering; if even that fails, the result is empty
    // text.
    std::string plain = TryFormatNumber(value, {}).value_or(std::string());
    Log::Error("Format: format " + Quoted(format) + " does not apply to " + plain);
    return plain;
}

}  // namespace

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
    return CompositeFormatter(pattern, args).Run();
}

std::string FormatInt(std::int64_t value, std::string_view format) {
    return FormatOne(value, format);
}
std::string FormatUInt(std::uint64_t value, std::string_view format) {
    return FormatOne(value, format);
}
std::string FormatFloat(float value, std::string_view format) {
    return FormatOne(value, format);
}
std::string FormatFloat(double value, std::string_view format) {
    return FormatOne(value, format);
}

}  // namespace engine
