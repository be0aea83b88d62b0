#pragma once
// Composite formatting in the style of C#'s String.Format, pinned to the invariant culture.
//
//   Format("{0} / {1}", 3, 10)          -> "3 / 10"
//   Format("{0:N0} pts", 1234567)       -> "1,234,567 pts"
//   Format("[{0,5}|{0,-5}]", "ab")      -> "[   ab|ab   ]"
//   Format("{{{0}}}", 1)                -> "{1}"
//
// A placeholder is "{index[,alignment][:format]}"; the index may repeat and need not follow order.
// Alignment pads with spaces to that many UTF-16 units, on the left when positive, on the right when
// negative. Number formats are described in NumberFormat.h; strings and booleans ignore the format.
// Default renderings: integers as digits, floats and doubles as their shortest round-trip text
// ("0.1", "100", "1E-05", "1E+20"), booleans as "True" / "False", a null const char* as "".
//
// Format never throws. A malformed placeholder, an index without an argument or a format that does
// not apply to its argument logs an error naming the pattern and leaves that placeholder's text as
// it is in the output; a lone "}" is logged and kept.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

class FormatArg {
public:
    using Value = std::variant<int, std::int64_t, std::uint64_t, float, double, bool, std::string,
                               std::string_view, const char*>;

    template <class T>
    FormatArg(const T& value) : m_Value(Convert(value)) {}  // NOLINT: implicit by design

    const Value& Get() const { return m_Value; }

private:
    template <class T>
    static Value Convert(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value;
        } else if constexpr (std::is_same_v<T, char>) {
            return std::string(1, value);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            if constexpr (sizeof(T) <= sizeof(int))
                return int(value);
            else
                return std::int64_t(value);
        } else if constexpr (std::is_integral_v<T>) {
            return std::uint64_t(value);
        } else if constexpr (std::is_same_v<T, float>) {
            return value;
        } else if constexpr (std::is_floating_point_v<T>) {
            return double(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (std::is_convertible_v<const T&, const char*>) {
            return static_cast<const char*>(value);
        } else {
            static_assert(std::is_convertible_v<const T&, std::string_view>,
                          "Format takes numbers, booleans and strings only");
            return std::string_view(value);
        }
    }

    Value m_Value;
};

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(pattern, list);
}

// One value with one format ("N0", "F1", "0.##"; empty for the default rendering). A format that
// does not apply is logged and the default rendering is answered.
std::string FormatInt(std::int64_t value, std::string_view format = {});
std::string FormatUInt(std::uint64_t value, std::string_view format = {});
std::string FormatFloat(float value, std::string_view format = {});
std::string FormatFloat(double value, std::string_view format = {});

}  // namespace engine
