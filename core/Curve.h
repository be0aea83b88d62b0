#pragma once
// A designer curve: a function of one value given by keys. Between two keys it follows the cubic
// Hermite segment through their values with the keys' tangents (0 unless set in code, which makes
// a smooth step); before the first key and after the last it holds the end value. An empty curve
// is 0 everywhere. JSON: {"keys": [{"time": t, "value": v}, ...]}.

#include <vector>

#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch::Model {

class Curve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
        static const engine::TypeInfo& StaticType();
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys) : keys(std::move(keys)) {}

    // Keys need not be sorted; equal times answer the later key's value past that time.
    float Evaluate(float time) const;

    std::vector<Key> keys;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::Model
