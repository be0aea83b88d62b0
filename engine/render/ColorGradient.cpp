/*
 * Evaluates keyed curves of colours or plain numbers. Both public evaluators copy their keys into
 * time-value pairs and pass them to SampleLinear, which sorts and blends, and they differ only in
 * the value read when there are no keys. Each evaluation therefore pays for a copy and a sort.
 */
#include "engine/render/ColorGradient.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Linear blend between the keys around `time`; the ends are held.
template <class V>
V SampleLinear(std::vector<std::pair<float, V>> keys, float time, V none) {
    if (keys.empty())
        return none;
    // Sorts its own copy, leaving the caller's keys alone. Stability keeps keys with equal times
    // in their given order, which decides the sides of a step.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (time <= keys.front().first)
        return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key not before time. With two keys at 0.5, exactly 0.5 reads the
        // first one, and anything just later blends from the second.
        if (time > keys[i].first)
            continue;
        const float span = keys[i].first - keys[i - 1].first;
        // Keys (0, 2) and (0.5, 4) at time 0.25 give t = 0.5 and the value 3. The span test guards
        // the division.
        const float t = span > 0 ? (time - keys[i - 1].first) / span : 1.0f;
        return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * t;
    }
    return keys.back().second;
}

}  // namespace

const TypeInfo& GradientKey::StaticType() {
    static const TypeInfo type = TypeInfo::Make<GradientKey>("GradientKey", [](auto& t) {
        t.Field("Time", &GradientKey::Time);
        t.Field("Color", &GradientKey::Color);
    });
    return type;
}

const TypeInfo& ColorGradient::StaticType() {
    static const TypeInfo type = TypeInfo::Make<ColorGradient>(
        "ColorGradient", [](auto& t) { t.Field("Keys", &ColorGradient::Keys); });
    return type;
}

Color ColorGradient::Evaluate(float time) const {
    std::vector<std::pair<float, Color>> keys;
    for (const GradientKey& key : Keys)
        keys.emplace_back(key.Time, key.Color);
    // The pairs are moved because SampleLinear takes them by value.
    return SampleLinear(std::move(keys), time, colors::kWhite);
}

float EvaluateKeys(const std::vector<Vec2>& keys, float time) {
    std::vector<std::pair<float, float>> pairs;
    // x is the time and y the value.
    for (const Vec2& key : keys)
        pairs.emplace_back(key.x, key.y);
    return SampleLinear(std::move(pairs), time, 1.0f);
}

}  // namespace engine
