#pragma once
// Enumerations in designer data are written by name. An enumeration opts in at namespace scope, in
// its own namespace:
//
//     DUNMARCH_ENUM_NAMES(FillMethod, {{FillMethod::Horizontal, "Horizontal"}, ...})
//
// Reading accepts the name or the value's number; anything else fails the field and lists the
// names it accepts, so a typo in a scene is reported with its file and field.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/FieldTable.h"

#define DUNMARCH_ENUM_NAMES(E, ...)                                \
    inline std::span<const ::engine::EnumName<E>> EnumNamesOf(E) { \
        static const ::engine::EnumName<E> names[] = __VA_ARGS__;  \
        return names;                                              \
    }

namespace engine {

template <class E>
struct EnumName {
    E value;
    const char* name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNamesOf(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

// "" for a value without a name.
template <NamedEnum E>
const char* EnumToName(E value) {
    for (const auto& entry : EnumNamesOf(E{})) {
        if (entry.value == value)
            return entry.name;
    }
    return "";
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumNamesOf(E{})) {
        if (name == entry.name)
            return entry.value;
    }
    return std::nullopt;
}

template <NamedEnum E>
std::string EnumNameList() {
    std::string list;
    for (const auto& entry : EnumNamesOf(E{})) {
        if (!list.empty())
            list += ", ";
        list += entry.name;
    }
    return list;
}

template <class E>
struct FieldCodec<E, std::enable_if_t<NamedEnum<E>>> {
    static nlohmann::json Write(const E& value, WriteContext&) { return EnumToName(value); }
    static bool Read(E& value, const nlohmann::json& json, ReadContext& context) {
        if (json.is_string()) {
            if (auto parsed = EnumFromName<E>(json.get<std::string>())) {
                value = *parsed;
                return true;
            }
        } else if (json.is_number_integer()) {
            const auto number = static_cast<E>(json.get<long long>());
            if (*EnumToName(number) != '\0') {
                value = number;
                return true;
            }
        }
        context.Fail(context.PathText(), "expected one of " + EnumNameList<E>() + ", not " + json.dump());
        return false;
    }
};

}  // namespace engine
