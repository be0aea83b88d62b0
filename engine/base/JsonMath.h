#pragma once
// JSON for glm vectors and quaternions. Written as arrays: vec2 [x, y], vec3 [x, y, z],
// vec4 [x, y, z, w], quat [x, y, z, w] (the order of the components' names, not glm's constructor).
// Read from such an array (exactly that many numbers) or from an object with the component names:
// {"x","y"[,"z"[,"w"]]}, for vec4 also {"r","g","b","a"}; every named component must be present.
// Bad input throws nlohmann::json::exception (type_error or out_of_range), naming the problem, for
// the loader that reads the document to report with its file and field.
// The functions live in namespace glm so that argument-dependent lookup finds them.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>

namespace glm {
namespace json_math_detail {

inline float Number(const nlohmann::json& value, const char* what) {
    if (!value.is_number()) {
        throw nlohmann::json::type_error::create(
            302, std::string(what) + " must be a number, not " + value.type_name(), &value);
    }
    return value.get<float>();
}

// Fills out[0..count) from an array of exactly `count` numbers or from an object with the keys of
// one of the name sets ("xyzw" or "rgba").
inline void ReadComponents(const nlohmann::json& j, float* out, std::size_t count, const char* typeName,
                           const char* names, const char* altNames = nullptr) {
    if (j.is_array()) {
        if (j.size() != count) {
            throw nlohmann::json::type_error::create(302,
                                                     std::string(typeName) + " array must have " +
                                                         std::to_string(count) + " numbers, not " +
                                                         std::to_string(j.size()),
                                                     &j);
        }
        for (std::size_t i = 0; i < count; ++i)
            out[i] = Number(j[i], typeName);
        return;
    }
    if (!j.is_object()) {
        throw nlohmann::json::type_error::create(
            302, std::string(typeName) + " must be an array or an object, not " + j.type_name(), &j);
    }
    const char* set = altNames != nullptr && !j.contains(std::string(1, names[0])) ? altNames : names;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string key(1, set[i]);
        out[i] = Number(j.at(key), (std::string(typeName) + "." + key).c_str());
    }
}

}  // namespace json_math_detail

inline void to_json(nlohmann::json& j, const vec2& v) {
    j = nlohmann::json::array({v.x, v.y});
}
inline void to_json(nlohmann::json& j, const vec3& v) {
    j = nlohmann::json::array({v.x, v.y, v.z});
}
inline void to_json(nlohmann::json& j, const vec4& v) {
    j = nlohmann::json::array({v.x, v.y, v.z, v.w});
}
inline void to_json(nlohmann::json& j, const quat& q) {
    j = nlohmann::json::array({q.x, q.y, q.z, q.w});
}

inline void from_json(const nlohmann::json& j, vec2& v) {
    float c[2];
    json_math_detail::ReadComponents(j, c, 2, "vec2", "xy");
    v = vec2(c[0], c[1]);
}

inline void from_json(const nlohmann::json& j, vec3& v) {
    float c[3];
    json_math_detail::ReadComponents(j, c, 3, "vec3", "xyz");
    v = vec3(c[0], c[1], c[2]);
}

inline void from_json(const nlohmann::json& j, vec4& v) {
    float c[4];
    json_math_detail::ReadComponents(j, c, 4, "vec4", "xyzw", "rgba");
    v = vec4(c[0], c[1], c[2], c[3]);
}

inline void from_json(const nlohmann::json& j, quat& q) {
    float c[4];
    json_math_detail::ReadComponents(j, c, 4, "quat", "xyzw");
    // Set by name: the order of glm's constructor depends on its configuration.
    q.x = c[0];
    q.y = c[1];
    q.z = c[2];
    q.w = c[3];
}

}  // namespace glm
