#pragma once
// Records held by shared pointer inside another record (options and skin sets shared by a gun and
// its copies). Written inline as the record's fields; JSON null is an empty pointer.

#include <memory>
#include <type_traits>

#include "engine/base/FieldTable.h"

namespace engine {

template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<HasFieldTable<T> && !std::is_abstract_v<T>>> {
    static nlohmann::json Write(const std::shared_ptr<T>& value, WriteContext& context) {
        return value ? T::StaticType().Write(value.get(), context) : nlohmann::json(nullptr);
    }
    static bool Read(std::shared_ptr<T>& value, const nlohmann::json& json, ReadContext& context) {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        auto parsed = std::make_shared<T>();
        if (!T::StaticType().Read(parsed.get(), json, context))
            return false;
        value = std::move(parsed);
        return true;
    }
};

}  // namespace engine
